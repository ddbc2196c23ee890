// The file layer on POSIX systems without Linux's additions (macOS, the BSDs): the path of an open
// folder from the system where it gives one (macOS's F_GETPATH), found through ".." elsewhere; no
// unnamed files, so every document goes through its named temporary file; no renaming that refuses
// to replace, so renaming goes through a second name; and no sync of a whole file system, so each
// document is flushed on its own by the writeback thread, and each folder written into by the final
// sync.

#include "files/platform/PosixCalls.h"

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace thorne::platform
{
using namespace posix;

namespace
{
bool isSame (const struct stat& a, const struct stat& b) noexcept
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/** The open folder's path found as getcwd finds it: climbing through "..", each step's name is the
    entry of its parent that is that step. */
std::optional<std::string> pathByClimbing (Handle folder)
{
    std::vector<std::string> steps;
    ScopedHandle current (openRetryingAt (folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));

    while (current.isOpen())
    {
        ScopedHandle parent (openRetryingAt (current.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat here, above;

        if (! parent.isOpen() || ::fstat (fdOf (current.get()), &here) != 0 ||
            ::fstat (fdOf (parent.get()), &above) != 0)
            return std::nullopt;

        if (isSame (here, above))
        {
            std::string path;
            for (auto step = steps.rbegin(); step != steps.rend(); ++step)
                path += "/" + *step;
            return path.empty() ? "/" : path;
        }

        const auto content = readFolder (parent.get());
        const auto* found = content ? &*content : nullptr;
        std::optional<std::string> name;

        for (size_t i = 0; found != nullptr && i < found->entries.size() && ! name; ++i)
            if (struct stat entry; ::fstatat (fdOf (parent.get()), found->entries[i].name.c_str(), &entry,
                                              AT_SYMLINK_NOFOLLOW) == 0 &&
                                   isSame (entry, here))
                name = found->entries[i].name;

        if (! name)
            return std::nullopt;

        steps.push_back (*name);
        current.reset (parent.release());
    }

    return std::nullopt;
}
} // namespace

std::optional<std::string> resolvedPathOf (Handle handle)
{
#ifdef F_GETPATH
    // macOS says what path the open folder has now.
    char path[PATH_MAX];
    if (::fcntl (fdOf (handle), F_GETPATH, path) == 0)
        return std::string (path);
#endif
    return pathByClimbing (handle);
}

// No call opens a whole path below a folder without links: the steps are opened one at a time.
Handle openFolderBeneath (Handle, const std::vector<std::string>&, size_t)
{
    return noHandle;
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

// Their memory file systems (tmpfs on the BSDs) are rare enough not to be told apart.
bool isWorthReadingAhead (const juce::File&)
{
#if defined(F_RDADVISE) || defined(POSIX_FADV_WILLNEED)
    return true;
#else
    return false;
#endif
}

void startReadingIn (Handle handle)
{
#if defined(F_RDADVISE)
    // macOS: no posix_fadvise, but a read advisory for a range (the count is an int).
    auto advice = radvisory();
    advice.ra_offset = 0;
    advice.ra_count = INT_MAX;
    ::fcntl (fdOf (handle), F_RDADVISE, &advice);
#elif defined(POSIX_FADV_WILLNEED)
    ::posix_fadvise (fdOf (handle), 0, 0, POSIX_FADV_WILLNEED);
#else
    (void) handle;
#endif
}

Durability durabilityOf (Handle)
{
    // Their sync() only schedules the writing, and they have no call that waits for one file system to
    // be written (nor a way to set a file to writing without waiting): each document is flushed on its
    // own, and each folder given a name in it.
    return { Durability::EachDocument::flushed, false };
}

void startWritingOut (Handle) {}

Outcome forgetWrittenOut (Handle)
{
    return {};
}

Outcome flushToDisk (Handle handle)
{
    // fsync on macOS leaves the data in the disk's own cache; F_FULLFSYNC empties that too.
#ifdef F_FULLFSYNC
    if (::fcntl (fdOf (handle), F_FULLFSYNC) == 0)
        return {};
#endif
    return outcomeOf (::fsync (fdOf (handle)));
}

Outcome syncFileSystemOf (Handle folder)
{
    return flushToDisk (folder);
}

} // namespace thorne::platform
