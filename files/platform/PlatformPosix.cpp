// The file layer's system calls that every POSIX system has (POSIX.1-2008: the *at calls, fdopendir,
// O_CLOEXEC, O_NOFOLLOW). A system with better calls of its own adds them in a file beside this one
// (PlatformLinux.cpp); the others (macOS, the BSDs) take PlatformMacAndBsd.cpp.

#include "files/platform/PosixCalls.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <iterator>
#include <mutex>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace thorne::platform
{
using namespace posix;

namespace
{
/** Makes the call again for as long as a signal interrupts it; the descriptor it returns as a Handle. */
template <typename OpenCall>
Handle retryOnSignal (OpenCall&& call)
{
    int fd;
    do
        fd = call();
    while (fd < 0 && errno == EINTR);
    return fd < 0 ? noHandle : (Handle) fd;
}

/** Opens a path of any length. The system refuses paths of PATH_MAX bytes or more, which a deep tree
    reaches, so a longer one is opened in stretches shorter than that, each relative to the folder the
    one before it opened. */
Handle openAnyLength (const std::string& path, int flags)
{
    ScopedHandle folder;
    size_t start = 0;

    while (path.size() - start >= PATH_MAX)
    {
        const auto cut = path.rfind ('/', start + PATH_MAX - 1);

        if (cut == std::string::npos || cut <= start)
            return noHandle; // a single name longer than any path: no file system has one

        const auto stretch = path.substr (start, cut - start);
        const auto base = folder.isOpen() ? folder.get() : (Handle) AT_FDCWD;
        folder.reset (openRetryingAt (base, stretch.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));

        if (! folder.isOpen())
            return noHandle;

        start = cut + 1;
    }

    return openRetryingAt (folder.isOpen() ? folder.get() : (Handle) AT_FDCWD, path.c_str() + start, flags);
}

bool isOnlyDotOrDotDot (const char* name) noexcept
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

/** Whether an entry is a folder, links followed, and whether it is a link. d_type is only a hint: a
    link, or a file system that does not fill it in, needs a stat. */
FolderEntry entryOf (int folder, const dirent& entry)
{
    FolderEntry result { entry.d_name, entry.d_type == DT_DIR, entry.d_type == DT_LNK, false,
                         entry.d_type == DT_REG };

    if (entry.d_type == DT_UNKNOWN)
    {
        struct stat info;
        const auto known = ::fstatat (folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0;
        result.isLink = known && S_ISLNK (info.st_mode);
        result.isFolder = known && S_ISDIR (info.st_mode);
        result.isRegular = known && S_ISREG (info.st_mode);
    }

    if (result.isLink)
    {
        struct stat info;
        result.isFolder = ::fstatat (folder, entry.d_name, &info, 0) == 0 && S_ISDIR (info.st_mode);
    }

    return result;
}

FolderId idOf (const struct stat& info) noexcept
{
    return { (uint64_t) info.st_dev, (uint64_t) info.st_ino };
}

/** A folder's stream, which owns its descriptor, closed at the end of a scope. */
struct ScopedFolderStream
{
    DIR* stream;
    ~ScopedFolderStream()
    {
        if (stream != nullptr)
            closedir (stream);
    }
};

/** The lock that makes a look and a rename in the folder one step. Folders share a few locks rather
    than each having its own: a batch writes into any number of folders, and two namings that wait
    for each other now and then cost only the wait. */
std::mutex& namingLockOf (const struct stat& folder) noexcept
{
    static std::mutex locks[61];
    const auto key = (uint64_t) folder.st_ino * 31 + (uint64_t) folder.st_dev;
    return locks[key % std::size (locks)];
}

/** strerror_r's message: the C library has two of them, GNU's giving the message and POSIX's an error
    number, with the message in the buffer. */
[[maybe_unused]] const char* messageOf (const char* given, const char*) noexcept
{
    return given;
}

[[maybe_unused]] const char* messageOf (int failed, const char* buffer) noexcept
{
    return failed == 0 ? buffer : "";
}
} // namespace

SystemError lastError() noexcept
{
    return { (uint32_t) errno };
}

SystemError systemErrorOf (const std::error_code& code) noexcept
{
    // The library's error numbers are errno's, whether it files them as generic or as the system's.
    return { (uint32_t) code.value() };
}

bool meansNothingThere (SystemError error) noexcept
{
    return error.code == ENOENT || error.code == ENOTDIR;
}

juce::String describe (SystemError error)
{
    if (error.code == 0)
        return {};

    char buffer[256] = {};
    return juce::String::fromUTF8 (
            messageOf (::strerror_r ((int) error.code, buffer, sizeof (buffer)), buffer));
}

namespace posix
{
Handle openRetrying (const char* path, int flags, mode_t mode)
{
    return retryOnSignal ([&] { return ::open (path, flags, mode); });
}

Handle openRetryingAt (Handle folder, const char* name, int flags, mode_t mode)
{
    return retryOnSignal ([&] { return ::openat (fdOf (folder), name, flags, mode); });
}

NameResult renameByLinking (Handle folder, const std::string& from, const std::string& to)
{
    const auto dir = fdOf (folder);

    if (::linkat (dir, from.c_str(), dir, to.c_str(), 0) == 0)
    {
        ::unlinkat (dir, from.c_str(), 0);
        return NameResult::named;
    }

    if (errno == EEXIST)
        return NameResult::exists;

    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return NameResult::failed;

    // Nor hard links (FAT, exFAT, many shares): look, then rename, which replaces. The batch's own
    // threads name documents side by side, and on a file system that finds names without regard to
    // case two sources' names can be one ("Kick.preset", "kick.preset"): so the look and the rename
    // are one step for every thread of the process, a folder at a time. Only another program naming
    // the same file there can still come between them.
    struct stat info;
    if (::fstat (dir, &info) != 0)
        return NameResult::failed;

    const std::lock_guard<std::mutex> oneAtATime (namingLockOf (info));

    if (::fstatat (dir, to.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
    {
        errno = EEXIST; // as a rename that refuses to replace says it
        return NameResult::exists;
    }

    return ::renameat (dir, from.c_str(), dir, to.c_str()) == 0 ? NameResult::named : NameResult::failed;
}

} // namespace posix

juce::File sharedContentFolder()
{
    return juce::File ("/Library/").getChildFile ("Application Support");
}

juce::String sharedContentFolderAsNamed()
{
    return sharedContentFolder().getFullPathName();
}

Outcome close (Handle handle)
{
    return outcomeOf (::close (fdOf (handle)));
}

Standing whatStandsAt (const juce::File& path)
{
    struct stat info;

    if (::stat (pathOf (path), &info) != 0)
        return Standing::nothing;

    return S_ISDIR (info.st_mode) ? Standing::folder : Standing::somethingElse;
}

Handle openToRead (const juce::File& file)
{
    return openAnyLength (file.getFullPathName().toStdString(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

Handle openToCompare (Handle folder, const std::string& name, bool)
{
    // A descriptor open for reading can be flushed on every POSIX system.
    constexpr auto flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
#ifdef O_NOATIME
    if (const auto opened = openRetryingAt (folder, name.c_str(), flags | O_NOATIME);
        opened != noHandle || errno != EPERM)
        return opened;
#endif
    return openRetryingAt (folder, name.c_str(), flags);
}

bool meansNotAFile (SystemError error) noexcept
{
    // A link refused by O_NOFOLLOW: ELOOP, EMLINK on FreeBSD, EFTYPE on NetBSD; a socket: ENXIO, or
    // EOPNOTSUPP on the BSDs.
    return error.code == ELOOP || error.code == EMLINK || error.code == ENXIO || error.code == EOPNOTSUPP
#ifdef EFTYPE
           || error.code == EFTYPE
#endif
            ;
}

std::optional<FileFacts> factsOf (Handle handle)
{
    struct stat info;

    if (::fstat (fdOf (handle), &info) != 0)
        return std::nullopt;

    return FileFacts { S_ISREG (info.st_mode), S_ISDIR (info.st_mode),
                       info.st_size > 0 ? (uint64_t) info.st_size : 0 };
}

int64_t readSome (Handle handle, void* buffer, size_t size)
{
    for (;;)
    {
        const auto got = ::read (fdOf (handle), buffer, size);

        if (got >= 0 || errno != EINTR)
            return got;
    }
}

int64_t readSomeAt (Handle handle, uint64_t offset, void* buffer, size_t size)
{
    for (;;)
    {
        const auto got = ::pread (fdOf (handle), buffer, size, (off_t) offset);

        if (got >= 0 || errno != EINTR)
            return got;
    }
}

std::optional<FolderId> folderIdOf (const std::string& path)
{
    struct stat info;

    if (::stat (path.c_str(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return std::nullopt;

    return idOf (info);
}

std::optional<std::string> resolvedPathOf (const std::string& path)
{
    std::unique_ptr<char, decltype (&std::free)> resolved (::realpath (path.c_str(), nullptr), &std::free);

    if (resolved == nullptr)
        return std::nullopt;

    return std::string (resolved.get());
}

namespace
{
/** The listing of the folder open at the descriptor, which it takes over and closes. */
std::optional<FolderContent> listingOf (Handle fd)
{
    if (fd == noHandle)
        return std::nullopt;

    const ScopedFolderStream folder { ::fdopendir (fdOf (fd)) };
    struct stat info;

    if (folder.stream == nullptr)
    {
        closeUnwritten (fd);
        return std::nullopt;
    }

    if (::fstat (fdOf (fd), &info) != 0)
        return std::nullopt;

    FolderContent content { idOf (info), {} };

    for (;;)
    {
        // readdir tells the end of the listing from an error only by errno.
        errno = 0;
        const auto* entry = ::readdir (folder.stream);

        if (entry == nullptr)
            return errno == 0 ? std::optional (std::move (content)) : std::nullopt;

        if (! isOnlyDotOrDotDot (entry->d_name))
            content.entries.push_back (entryOf (fdOf (fd), *entry));
    }
}
} // namespace

std::optional<FolderContent> readFolder (const std::string& path)
{
    return listingOf (openAnyLength (path, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::optional<FolderContent> readFolder (Handle folder)
{
    // A descriptor of its own: the listing's stream takes it over and closes it.
    return listingOf (openRetryingAt (folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::optional<FolderId> folderIdOf (Handle folder)
{
    struct stat info;

    if (::fstat (fdOf (folder), &info) != 0 || ! S_ISDIR (info.st_mode))
        return std::nullopt;

    return idOf (info);
}

bool isStillWhereOpened (Handle)
{
    return false;
}

Handle openFolder (const juce::File& folder)
{
    return openRetrying (pathOf (folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

Handle openSubfolder (Handle parent, const std::string& name, bool create)
{
    constexpr auto flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

    // A batch opens each folder of the destination once for every document in it, and makes it only
    // once: so it is opened first and made only when nothing stands at its name. A link at the name
    // fails the open with another error than ENOENT, and is refused as before.
    if (const auto opened = openRetryingAt (parent, name.c_str(), flags);
        opened != noHandle || ! create || errno != ENOENT)
        return opened;

    if (::mkdirat (fdOf (parent), name.c_str(), 0777) != 0 && errno != EEXIST)
        return noHandle;

    return openRetryingAt (parent, name.c_str(), flags);
}

size_t longestNameIn (Handle folder)
{
    const auto longest = ::fpathconf (fdOf (folder), _PC_NAME_MAX);
    return longest > 0 ? (size_t) longest : 255;
}

Handle createNew (Handle folder, const std::string& name)
{
    return openRetryingAt (folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

Outcome writeAll (Handle handle, const char* data, size_t size)
{
    while (size > 0)
    {
        const auto written = ::write (fdOf (handle), data, size);

        if (written < 0 && errno == EINTR)
            continue;

        if (written <= 0)
            return written < 0 ? Outcome::failedAsTheSystemSays() : Outcome::failed();

        data += written;
        size -= (size_t) written;
    }

    return {};
}

void remove (Handle folder, const std::string& name)
{
    ::unlinkat (fdOf (folder), name.c_str(), 0);
}

std::optional<Room> roomOn (Handle handle)
{
    struct statvfs info;

    if (::fstatvfs (fdOf (handle), &info) != 0)
        return std::nullopt;

    // The blocks are counted in fragments, the unit of f_bavail, which is the unit a file takes too.
    const auto block = (uint64_t) (info.f_frsize > 0 ? info.f_frsize : info.f_bsize);
    return Room { (uint64_t) info.f_bavail * block, std::max<uint64_t> (block, 1) };
}

Handle duplicate (Handle handle)
{
    const auto copy = ::fcntl (fdOf (handle), F_DUPFD_CLOEXEC, 0);
    return copy < 0 ? noHandle : (Handle) copy;
}

} // namespace thorne::platform
