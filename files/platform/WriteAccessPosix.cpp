#include "files/platform/WriteAccess.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace thorne::platform
{

Outcome canMakeFilesIn (const juce::File& folder)
{
    // Asked for the effective user, which is the one that writes, and answered by the system even for
    // root: a read-only file system refuses root too, where JUCE's own test says root may always write.
    // Making a file takes searching the folder as well as writing it; a file is not one to make files in.
    if (struct stat info;
        ::stat (folder.getFullPathName().toRawUTF8(), &info) == 0 && ! S_ISDIR (info.st_mode))
        return Outcome::failed ({ (uint32_t) ENOTDIR });

    if (faccessat (AT_FDCWD, folder.getFullPathName().toRawUTF8(), W_OK | X_OK, AT_EACCESS) == 0)
        return {};

    return Outcome::failed ({ (uint32_t) errno });
}

} // namespace thorne::platform
