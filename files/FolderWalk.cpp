#include "files/FolderWalk.h"

#include "files/Utf8Text.h"

#include <cstring>

namespace thorne
{
namespace
{
bool isOnlyDots (const std::string& name) noexcept
{
    return name.find_first_not_of ('.') == std::string::npos;
}

/** Hidden by its name, as on every system, or by the system's own mark. */
bool isHidden (const platform::FolderEntry& entry) noexcept
{
    return entry.name[0] == '.' || entry.isMarkedHidden;
}
} // namespace

FolderWalk::FolderWalk (const juce::File& root, Options walkOptions)
    : options (std::move (walkOptions))
    , rootPath (root.getFullPathName().toStdString())
{
    if (options.excludedFolder != juce::File())
        excluded = platform::folderIdOf (options.excludedFolder.getFullPathName().toStdString());

    resolvedRoot = platform::resolvedPathOf (rootPath);
    rootUnreadable = enter (rootPath, false) == Entering::unreadable;
}

juce::File FolderWalk::getFile() const
{
    return juce::File (decodeUtf8 (path.data(), path.size()));
}

juce::String FolderWalk::getRelativePath() const
{
    if (path.size() <= rootPath.size())
        return {};

    const auto* below = path.data() + rootPath.size() + 1;
    return decodeUtf8 (below, path.size() - rootPath.size() - 1);
}

bool FolderWalk::liesInsideRoot (const std::string& linkPath) const
{
    if (! resolvedRoot)
        return false;

    const auto target = platform::resolvedPathOf (linkPath);
    const auto& top = *resolvedRoot;

    return target && target->compare (0, top.size(), top) == 0 &&
           (target->size() == top.size() || (*target)[top.size()] == platform::separator ||
            top.back() == platform::separator);
}

FolderWalk::Entering FolderWalk::enter (const std::string& folderPath, bool throughLink)
{
    if (throughLink && liesInsideRoot (folderPath))
        return Entering::passedOver;

    auto content = platform::readFolder (folderPath);

    if (! content)
        return Entering::unreadable;

    if (content->id == excluded || ! entered.insert (content->id).second)
        return Entering::passedOver;

    levels.push_back ({ folderPath, std::move (content->entries) });
    return Entering::entered;
}

void FolderWalk::setCurrent (std::string entryPath, std::string entryName, bool isFolder, bool isUnreadable)
{
    path = std::move (entryPath);
    name = std::move (entryName);
    folder = isFolder;
    unreadable = isUnreadable;
}

bool FolderWalk::next()
{
    if (rootUnreadable)
    {
        rootUnreadable = false;
        setCurrent (rootPath, juce::File (rootPath).getFileName().toStdString(), true, true);
        return true;
    }

    while (! levels.empty())
    {
        auto& current = levels.back();

        if (current.next == current.entries.size())
        {
            levels.pop_back();
            continue;
        }

        auto& entry = current.entries[current.next++];

        if (isOnlyDots (entry.name) || (isHidden (entry) && ! options.includeHidden))
            continue;

        // Taken out of the level first: entering the folder adds a level and may move this one.
        auto entryPath = current.path + platform::separator + entry.name;
        auto entryName = std::move (entry.name);
        const auto isLink = entry.isLink;

        if (! entry.isFolder)
        {
            setCurrent (std::move (entryPath), std::move (entryName), false, false);
            return true;
        }

        // Entering first puts the folder's content right after the folder itself.
        const auto entering = enter (entryPath, isLink);

        if (entering == Entering::passedOver)
            continue;

        setCurrent (std::move (entryPath), std::move (entryName), true, entering == Entering::unreadable);
        return true;
    }

    return false;
}

std::optional<size_t> countVisibleEntries (const juce::File& folder)
{
    if (! folder.isDirectory())
        return 0;

    const auto content = platform::readFolder (folder.getFullPathName().toStdString());

    if (! content)
        return std::nullopt;

    size_t visible = 0;
    for (const auto& entry : content->entries)
        visible += isHidden (entry) ? 0u : 1u;

    return visible;
}

} // namespace thorne
