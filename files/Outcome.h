#pragma once

#include "files/platform/SystemError.h"

#include <juce_core/juce_core.h>

namespace thorne
{

/** What a step that can fail came to: done, or failed with the reason the system gave, taken from the
    call that failed and carried unchanged to the line that tells the user. A failure that no call of
    the system's made (a name refused, a link found in a folder's place, a content abandoned) has no
    reason. The platform's own calls answer with one where they answer with nothing else; those that
    answer with a handle or a listing leave the reason in platform::lastError(), to be taken at once. */
class [[nodiscard]] Outcome
{
public:
    /** Done. */
    Outcome() noexcept = default;

    static Outcome failed (platform::SystemError reason = {}) noexcept { return Outcome (reason); }

    /** Failed for the reason the system gave for the call that has just failed (platform::lastError). */
    static Outcome failedAsTheSystemSays() noexcept { return failed (platform::lastError()); }

    explicit operator bool() const noexcept { return done; }

    platform::SystemError reason() const noexcept { return why; }

    /** The reason in the system's own words; empty when done, or when no reason was given. */
    juce::String describe() const { return done ? juce::String() : platform::describe (why); }

private:
    explicit Outcome (platform::SystemError reason) noexcept
        : done (false)
        , why (reason)
    {
    }

    bool done = true;
    platform::SystemError why;
};

} // namespace thorne
