// The file layer on POSIX systems without Linux's additions (macOS, the BSDs): the path of an open
// folder only where the system gives one (macOS's F_GETPATH); no unnamed files, so
// every document goes through its named temporary file; no renaming that refuses to replace, so
// renaming goes through a second name; and no sync of a whole file system, so each document is flushed
// on its own by the writeback thread, and each folder written into by the final sync.

#include "files/platform/PosixCalls.h"

#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace thorne::platform
{
using namespace posix;

std::optional<std::string> resolvedPathOf (Handle handle)
{
#ifdef F_GETPATH
    // macOS: the path the open folder has now.
    char path[PATH_MAX];
    if (::fcntl (fdOf (handle), F_GETPATH, path) == 0)
        return std::string (path);
#else
    (void) handle;
#endif
    // The other systems cannot say; links into the folder are then told by its identity alone.
    return std::nullopt;
}

Handle createUnnamed (Handle)
{
    return noHandle;
}

NameResult nameUnnamed (Handle, Handle, const std::string&)
{
    return NameResult::failed;
}

NameResult rename (Handle folder, const std::string& from, const std::string& to)
{
    return renameByLinking (folder, from, to);
}

bool canStartWritingOut()
{
    return false;
}

void startWritingOut (Handle) {}

bool flushToDisk (Handle handle)
{
    // fsync on macOS leaves the data in the disk's own cache; F_FULLFSYNC empties that too.
#ifdef F_FULLFSYNC
    if (::fcntl (fdOf (handle), F_FULLFSYNC) == 0)
        return true;
#endif
    return ::fsync (fdOf (handle)) == 0;
}

bool syncsWholeFileSystem()
{
    return false;
}

bool syncFileSystemOf (Handle folder)
{
    return flushToDisk (folder);
}

} // namespace thorne::platform
