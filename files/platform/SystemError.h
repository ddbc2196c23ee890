#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <system_error>

/** Why a call of the operating system failed, as the system itself says it: what every failure of the
    platform's declarations (Platform.h) carries up to the line that tells the user. */
namespace thorne::platform
{

/** The reason the system gave for a call that failed: its own error number (errno on POSIX systems,
    the system error code on Windows), or 0 where the system gave none (the failure was found by the
    platform's files themselves: a name the system cannot hold, say). */
struct SystemError
{
    uint32_t code = 0;
};

/** The reason for the last call of the platform's declarations that failed on this thread, asked at
    once: the next call may change it. */
SystemError lastError() noexcept;

/** The reason the C++ library gave for a call of the system's that it made (starting a thread), in
    the system's own numbering; none where the system has no number for it. */
SystemError systemErrorOf (const std::error_code& code) noexcept;

/** Whether the error says that nothing stands at the path: no such file, or no such folder on the way. */
bool meansNothingThere (SystemError error) noexcept;

/** Whether the error says only that no entry has the name: no folder on the way is a file, and the
    path is not too long to be looked up. */
bool meansNoSuchEntry (SystemError error) noexcept;

/** Whether the error says that the file system has no room left for what was written. */
bool meansNoRoom (SystemError error) noexcept;

/** The system's own words for the error, in the user's language where the system has it ("No space
    left on device"), on one line; empty for none. */
juce::String describe (SystemError error);

} // namespace thorne::platform
