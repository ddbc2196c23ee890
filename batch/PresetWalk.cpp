#include "batch/PresetWalk.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace thorne
{

struct PresetWalk::OpenFolder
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
bool idOf (const std::string& path, std::pair<unsigned long long, unsigned long long>& id)
{
    struct stat info;

    if (stat (path.c_str(), &info) != 0 || !S_ISDIR (info.st_mode))
        return false;

    id = { (unsigned long long) info.st_dev, (unsigned long long) info.st_ino };
    return true;
}

/** Whether an entry is a folder once symbolic links are followed; d_type is only a hint. */
bool isFolderEntry (const dirent& entry, const std::string& path)
{
    if (entry.d_type == DT_DIR)
        return true;

    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;

    struct stat info;
    return stat (path.c_str(), &info) == 0 && S_ISDIR (info.st_mode);
}
} // namespace

PresetWalk::PresetWalk (const juce::File& root, const juce::File& excludedFolder)
{
    hasExcluded = idOf (excludedFolder.getFullPathName().toStdString(), excluded);
    enter (root.getFullPathName().toStdString());
}

PresetWalk::~PresetWalk() = default;

bool PresetWalk::isPresetName (const char* name) noexcept
{
    static constexpr char extension[] = ".preset";
    constexpr size_t extensionLength = sizeof (extension) - 1;
    const auto length = std::strlen (name);
    return length >= extensionLength &&
           strncasecmp (name + length - extensionLength, extension, extensionLength) == 0;
}

bool PresetWalk::enter (const std::string& path)
{
    FolderId id;

    if (!idOf (path, id) || (hasExcluded && id == excluded) || !entered.insert (id).second)
        return false;

    if (auto* handle = opendir (path.c_str()))
    {
        open.push_back (std::make_unique<OpenFolder> (handle, path));
        return true;
    }

    return false;
}

bool PresetWalk::next()
{
    while (!open.empty())
    {
        auto& folder = *open.back();
        const auto* entry = readdir (folder.handle);

        if (entry == nullptr)
        {
            open.pop_back();
            continue;
        }

        // Hidden entries, "." and ".." among them, are neither taken nor entered.
        if (entry->d_name[0] == '.')
            continue;

        const auto path = folder.path + "/" + entry->d_name;
        const auto isPreset = isPresetName (entry->d_name);

        if (isFolderEntry (*entry, path))
        {
            // Entering first puts the folder's content right after the folder itself. A folder that is
            // not entered (the excluded one, or one seen before) is not yielded either.
            if (!enter (path) || !isPreset)
                continue;

            current = juce::File (juce::String::fromUTF8 (path.c_str()));
            currentIsFolder = true;
            return true;
        }

        if (isPreset)
        {
            current = juce::File (juce::String::fromUTF8 (path.c_str()));
            currentIsFolder = false;
            return true;
        }
    }

    return false;
}

} // namespace thorne
