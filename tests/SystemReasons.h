#pragma once

#include "files/platform/Platform.h"

#include <juce_core/juce_core.h>

#if JUCE_WINDOWS
#include <windows.h>
#else
#include <cerrno>
#endif

/** The failures the tests cause, by each system's own number for them. */
namespace systemReasons
{
#if JUCE_WINDOWS
inline constexpr thorne::platform::SystemError alreadyExists { ERROR_ALREADY_EXISTS };
inline constexpr thorne::platform::SystemError notAFolder { ERROR_DIRECTORY };
inline constexpr thorne::platform::SystemError sharingViolation { ERROR_SHARING_VIOLATION };
#else
inline constexpr thorne::platform::SystemError alreadyExists { EEXIST };
inline constexpr thorne::platform::SystemError nothingThere { ENOENT };
inline constexpr thorne::platform::SystemError notAFolder { ENOTDIR };
inline constexpr thorne::platform::SystemError noSpace { ENOSPC };
inline constexpr thorne::platform::SystemError permissionDenied { EACCES };
inline constexpr thorne::platform::SystemError fileTooLarge { EFBIG };
#endif

/** The end of a log line that gives the reason: " (No space left on device)". */
inline juce::String shownAtTheEnd (thorne::platform::SystemError reason)
{
    return " (" + thorne::platform::describe (reason) + ")";
}
} // namespace systemReasons
