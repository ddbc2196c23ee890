// The file layer on POSIX systems without Linux's additions (macOS, the BSDs): no unnamed files, so
// every document goes through its named temporary file; no renaming that refuses to replace, so
// renaming goes through a second name; and no sync of a whole file system, so each document is flushed
// on its own by the writeback thread, and each folder written into by the final sync.

#include "files/platform/PosixCalls.h"

#include <unistd.h>

namespace thorne::platform
{
using namespace posix;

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
