/*
 * Walks a folder tree depth first without recursion, one entry for each successful call of next. A
 * stack holds an open handle for each level: enter pushes a folder, and next reads from the top
 * one. Folders are recognised by device and inode, so links that form a loop cannot trap the walk.
 */
#include "batch/FolderWalk.h"

#include "translation/Utf8Text.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace thorne
{

// Owns its handle, so popping it from the stack closes the folder.
struct FolderWalk::OpenFolder
{
    OpenFolder (DIR* d, std::string p)
        : handle (d)
        , path (std::move (p))
    {
    }
    ~OpenFolder() { closedir (handle); }

    DIR* handle;
    std::string path;
};

namespace
{
bool folderIdOf (const std::string& path, std::pair<unsigned long long, unsigned long long>& id)
{
    struct stat info;

    if (stat (path.c_str(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return false;

    id = { (unsigned long long) info.st_dev, (unsigned long long) info.st_ino };
    return true;
}

/** Whether an entry is a folder once symbolic links are followed; d_type is only a hint. */
bool isFolderEntry (const dirent& entry, const std::string& path)
{
    if (entry.d_type == DT_DIR)
        return true;

    // A link or an unknown type needs the stat below; a dangling link fails it and is no folder.
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;

    struct stat info;
    return stat (path.c_str(), &info) == 0 && S_ISDIR (info.st_mode);
}

bool isOnlyDots (const char* name) noexcept
{
    return name[std::strspn (name, ".")] == 0;
}
} // namespace

FolderWalk::FolderWalk (const juce::File& root, Options walkOptions)
    : options (std::move (walkOptions))
{
    if (options.excludedFolder != juce::File())
        hasExcluded = folderIdOf (options.excludedFolder.getFullPathName().toStdString(), excluded);

    enter (root.getFullPathName().toStdString());
}

FolderWalk::~FolderWalk() = default;

juce::File FolderWalk::getFile() const
{
    return juce::File (decodeUtf8 (path.data(), path.size()));
}

bool FolderWalk::enter (const std::string& folderPath)
{
    FolderId id;

    // The id is recorded before opendir, so a folder that cannot be opened is not tried again
    // through another link.
    if (! folderIdOf (folderPath, id) || (hasExcluded && id == excluded) || ! entered.insert (id).second)
        return false;

    if (auto* handle = opendir (folderPath.c_str()))
    {
        open.push_back (std::make_unique<OpenFolder> (handle, folderPath));
        return true;
    }

    return false;
}

// A folder that enter turns down is not returned at all.
bool FolderWalk::next()
{
    while (! open.empty())
    {
        // This reference survives the push in enter, because the stack holds pointers and growing
        // it moves only those.
        auto& current = *open.back();
        const auto* entry = readdir (current.handle);

        if (entry == nullptr)
        {
            open.pop_back();
            continue;
        }

        if (isOnlyDots (entry->d_name) || (entry->d_name[0] == '.' && ! options.includeHidden))
            continue;

        path = current.path + "/" + entry->d_name;
        folder = isFolderEntry (*entry, path);

        // Entering first puts the folder's content right after the folder itself.
        if (folder && ! enter (path))
            continue;

        // For "b.preset" in "/a", path is "/a/b.preset" and the name starts at 2 + 1 = 3.
        name = path.c_str() + current.path.size() + 1;
        return true;
    }

    return false;
}

} // namespace thorne
