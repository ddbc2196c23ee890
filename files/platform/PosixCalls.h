#pragma once

// What the POSIX implementation of the file layer shares with the systems that add calls of their own
// (PlatformLinux.cpp): the descriptor of a Handle, opening that retries when a signal interrupts it,
// and renaming without replacing by the calls every POSIX system has.

#include "files/platform/Platform.h"

#include <fcntl.h>
#include <string>
#include <sys/types.h>

namespace thorne::platform::posix
{

inline int fdOf (Handle handle)
{
    return (int) handle;
}

/** Done when the call's result says it succeeded (0), otherwise failed with errno. */
inline Outcome outcomeOf (int result) noexcept
{
    return result == 0 ? Outcome() : Outcome::failedAsTheSystemSays();
}

inline const char* pathOf (const juce::File& file)
{
    return file.getFullPathName().toRawUTF8();
}

Handle openRetrying (const char* path, int flags, mode_t mode = 0);
Handle openRetryingAt (Handle folder, const char* name, int flags, mode_t mode = 0);

/** Renames a file of the folder without replacing anything, with a second name that is then dropped
    (link never replaces), or where the file system has no hard links (FAT, exFAT), by looking first,
    the look and the rename one step for the process's threads (not for other programs). */
NameResult renameByLinking (Handle folder, const std::string& from, const std::string& to);

} // namespace thorne::platform::posix
