#pragma once

#include "panel/DestinationCheck.h"

#include <functional>
#include <memory>

/** The window's checks of the folders its boxes name, run off the message thread, since a share may
    take seconds to answer: one check at a time, on a thread that ends once nothing more is asked; the
    newest folders asked win, and the answer for folders asked before them is dropped. The answer is
    handed to the message thread. */
class FolderChecks
{
public:
    /** What a check asks of the folders; destinationCheck::whyNotConvertible unless a test gives its own. */
    using Ask = std::function<destinationCheck::Refusal (const juce::File& source,
                                                         const juce::File& destination)>;

    /** Told on the message thread the answer for the folders asked last. */
    using Answered = std::function<void (const destinationCheck::Refusal& answer)>;

    explicit FolderChecks (Answered answered);

    /** Drops any answer still to come; a check still running ends alone. */
    ~FolderChecks();

    /** Asks about the folders, in place of any folders asked before that have not been answered. */
    void check (const juce::File& source, const juce::File& destination);

    /** Whether an answer is still to come. */
    bool isChecking() const noexcept { return checking; }

    void askWith (Ask ask);

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
    Answered answered;
    bool checking = false;

    void take (const destinationCheck::Refusal& answer);
    static void runChecks (std::shared_ptr<Shared> shared);
};
