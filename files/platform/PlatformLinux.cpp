// The file layer's system calls on Linux: unnamed files, linking through /proc/self/fd, syncfs and
// sync_file_range are Linux's own; the rest is POSIX.

#include "files/platform/Platform.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace thorne::platform
{
namespace
{
const char* pathOf (const juce::File& file)
{
    return file.getFullPathName().toRawUTF8();
}

int fdOf (Handle handle)
{
    return (int) handle;
}

/** open() again for as long as a signal interrupts it. */
Handle openRetrying (const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open (path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd < 0 ? noHandle : (Handle) fd;
}

class PosixFolderListing final : public FolderListing
{
public:
    explicit PosixFolderListing (DIR* d) noexcept
        : folder (d)
    {
    }
    ~PosixFolderListing() override { closedir (folder); }

    bool next() override { return (entry = readdir (folder)) != nullptr; }

    const char* name() const noexcept override { return entry->d_name; }

    bool isFolder (const std::string& path) const override
    {
        // d_type is only a hint: a link, or a file system that does not fill it in, needs a stat.
        if (entry->d_type == DT_DIR)
            return true;

        if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
            return false;

        struct stat info;
        return ::stat (path.c_str(), &info) == 0 && S_ISDIR (info.st_mode);
    }

private:
    DIR* folder;
    const dirent* entry = nullptr;
};
} // namespace

bool close (Handle handle)
{
    return ::close (fdOf (handle)) == 0;
}

Handle openToRead (const juce::File& file)
{
    return openRetrying (pathOf (file), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

std::optional<FileFacts> factsOf (Handle handle)
{
    struct stat info;

    if (::fstat (fdOf (handle), &info) != 0)
        return std::nullopt;

    return FileFacts { S_ISREG (info.st_mode), info.st_size > 0 ? (uint64_t) info.st_size : 0 };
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

std::optional<FolderId> folderIdOf (const std::string& path)
{
    struct stat info;

    if (::stat (path.c_str(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return std::nullopt;

    return FolderId { (uint64_t) info.st_dev, (uint64_t) info.st_ino };
}

std::unique_ptr<FolderListing> listFolder (const std::string& path)
{
    if (auto* folder = opendir (path.c_str()))
        return std::make_unique<PosixFolderListing> (folder);

    return nullptr;
}

Handle createUnnamed (const juce::File& folder)
{
#ifdef O_TMPFILE
    return openRetrying (pathOf (folder), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    juce::ignoreUnused (folder);
    return noHandle;
#endif
}

Handle createNew (const juce::File& file)
{
    return openRetrying (pathOf (file), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool writeAll (Handle handle, const char* data, size_t size)
{
    while (size > 0)
    {
        const auto written = ::write (fdOf (handle), data, size);

        if (written < 0 && errno == EINTR)
            continue;

        if (written <= 0)
            return false;

        data += written;
        size -= (size_t) written;
    }

    return true;
}

NameResult nameUnnamed (Handle handle, const juce::File& file)
{
    const auto procPath = "/proc/self/fd/" + std::to_string (fdOf (handle));

    if (::linkat (AT_FDCWD, procPath.c_str(), AT_FDCWD, pathOf (file), AT_SYMLINK_FOLLOW) == 0)
        return NameResult::named;

    return errno == EEXIST ? NameResult::exists : NameResult::failed;
}

bool moveOver (const juce::File& file, const juce::File& target)
{
    return std::rename (pathOf (file), pathOf (target)) == 0;
}

void remove (const juce::File& file)
{
    ::unlink (pathOf (file));
}

Handle duplicate (Handle handle)
{
    const auto copy = ::fcntl (fdOf (handle), F_DUPFD_CLOEXEC, 0);
    return copy < 0 ? noHandle : (Handle) copy;
}

bool canStartWritingOut()
{
#ifdef SYNC_FILE_RANGE_WRITE
    return true;
#else
    return false;
#endif
}

void startWritingOut (Handle handle)
{
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range (fdOf (handle), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    juce::ignoreUnused (handle);
#endif
}

void flushToDisk (Handle handle)
{
    ::fdatasync (fdOf (handle));
}

bool syncFileSystemOf (const juce::File& folder)
{
    const ScopedHandle fd (openRetrying (pathOf (folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.isOpen() && ::syncfs (fdOf (fd.get())) == 0;
}

} // namespace thorne::platform
