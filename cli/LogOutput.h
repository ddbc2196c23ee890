#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>
#include <functional>

namespace thorne::cli
{

/** The log on a stream, written out with every text so that it shows as the batch runs. The first write
    that fails (a full device, a reader that went away) is reported once, and the log stops there: the
    batch goes on, since stopping it part-way would leave less done, not more safe. A reader that takes
    nothing (a full pipe) holds the log up only until a stop signal comes: the log then stops quietly
    and the batch ends as stopped. */
class LogOutput
{
public:
    using ProblemReport = std::function<void (const juce::String&)>;

    LogOutput (std::FILE* stream, ProblemReport report);

    void write (const juce::String& text);

    /** Whether some of the log was lost. */
    bool failed() const noexcept { return lost; }

private:
    std::FILE* stream;
    ProblemReport reportProblem;
    bool lost = false;
};

} // namespace thorne::cli
