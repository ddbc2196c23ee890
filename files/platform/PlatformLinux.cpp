// The file layer's calls that Linux adds to POSIX (PlatformPosix.cpp has the rest): the path of an open
// folder and unnamed files (O_TMPFILE) named, both through /proc/self/fd, openat2 to open a path
// below a folder in one call, renameat2 without replacing, syncfs for a whole file system, and
// sync_file_range to start writing a file out without waiting (and to wait for it before its cached
// pages are dropped).

#include "files/platform/PosixCalls.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace thorne::platform
{
using namespace posix;

std::optional<std::string> resolvedPathOf (Handle handle)
{
    const auto procPath = "/proc/self/fd/" + std::to_string (fdOf (handle));
    std::string path (PATH_MAX, '\0');

    for (;;)
    {
        const auto length = ::readlink (procPath.c_str(), path.data(), path.size());

        if (length < 0)
            return std::nullopt;

        if ((size_t) length < path.size())
        {
            path.resize ((size_t) length);
            return path;
        }

        path.resize (path.size() * 2);
    }
}

Handle openFolderBeneath (Handle folder, const std::vector<std::string>& steps, size_t count)
{
    std::string path;

    for (size_t i = 0; i < count; ++i)
        path += (i == 0 ? "" : "/") + steps[i];

    // The kernel refuses every link on the way and any way out of the folder; an older kernel, or a
    // sandbox that forbids the call, refuses it as a whole (ENOSYS, EPERM), and so does a rename
    // elsewhere during the lookup (EAGAIN): the caller then walks the steps itself.
    open_how how {};
    how.flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    long fd;

    do
        fd = ::syscall (SYS_openat2, (int) fdOf (folder), path.c_str(), &how, sizeof (how));
    while (fd < 0 && errno == EINTR);

    return fd < 0 ? noHandle : (Handle) fd;
}

Handle createUnnamed (Handle folder)
{
    return openRetryingAt (folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

NameResult nameUnnamed (Handle file, Handle folder, const std::string& name)
{
    const auto procPath = "/proc/self/fd/" + std::to_string (fdOf (file));

    if (::linkat (AT_FDCWD, procPath.c_str(), fdOf (folder), name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return NameResult::named;

    return errno == EEXIST ? NameResult::exists : NameResult::failed;
}

NameResult rename (Handle folder, const std::string& from, const std::string& to)
{
    const auto dir = fdOf (folder);

    if (::renameat2 (dir, from.c_str(), dir, to.c_str(), RENAME_NOREPLACE) == 0)
        return NameResult::named;

    if (errno == EEXIST)
        return NameResult::exists;

    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return NameResult::failed;

    // A file system that cannot rename without replacing.
    return renameByLinking (folder, from, to);
}

namespace
{
bool isMemoryFileSystem (const struct statfs& system)
{
    return system.f_type == TMPFS_MAGIC || system.f_type == RAMFS_MAGIC;
}
} // namespace

bool isWorthReadingAhead (const juce::File& folder)
{
    struct statfs system;
    return ::statfs (pathOf (folder), &system) != 0 || ! isMemoryFileSystem (system);
}

void startReadingIn (Handle handle)
{
    ::posix_fadvise (fdOf (handle), 0, 0, POSIX_FADV_WILLNEED);
}

Durability durabilityOf (Handle folder)
{
    // syncfs makes the whole file system lasting at once, so the documents need no flush of their own;
    // each is set to writing as it is finished instead, so that the disk works while the batch does.
    // A file system in memory has no disk to write to.
    struct statfs system;
    const auto inMemory = ::fstatfs (fdOf (folder), &system) == 0 && isMemoryFileSystem (system);
    return { inMemory ? Durability::EachDocument::leftAlone : Durability::EachDocument::writtenOut, true };
}

void startWritingOut (Handle handle)
{
    ::sync_file_range (fdOf (handle), 0, 0, SYNC_FILE_RANGE_WRITE);
}

Outcome forgetWrittenOut (Handle handle)
{
    const auto fd = fdOf (handle);

    // Pages still being written cannot be dropped: wait for them first. Only a failure of the writing
    // itself loses data; the pages are then kept.
    if (::sync_file_range (fd, 0, 0,
                           SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                   SYNC_FILE_RANGE_WAIT_AFTER) != 0)
        return errno == EIO || errno == ENOSPC || errno == EDQUOT ? Outcome::failedAsTheSystemSays()
                                                                  : Outcome();

    ::posix_fadvise (fd, 0, 0, POSIX_FADV_DONTNEED);
    return {};
}

Outcome flushToDisk (Handle handle)
{
    return outcomeOf (::fdatasync (fdOf (handle)));
}

Outcome syncFileSystemOf (Handle folder)
{
    return outcomeOf (::syncfs (fdOf (folder)));
}

} // namespace thorne::platform
