/*
 * Walks a folder tree depth first, one entry for each call of next(), with a stack of read folders
 * in place of recursion. The constructor reads the root; next() takes entries from the top level,
 * and enter() adds a level for a folder it may go into. The ids of entered folders are kept for
 * the whole walk, so links cannot lead it round in circles or into one folder twice. Counting a
 * single folder's visible entries stands apart from the walk.
 */
#include "files/FolderWalk.h"

#include "files/Utf8Text.h"

#include <cstring>

namespace thorne
{
namespace
{
// True for an empty name and for "..." too, so next() skips such entries even when hidden ones are
// included.
bool isOnlyDots (const std::string& name) noexcept
{
    return name.find_first_not_of ('.') == std::string::npos;
}
} // namespace

bool isHidden (const platform::FolderEntry& entry) noexcept
{
    return entry.name[0] == '.' || entry.isMarkedHidden;
}

FolderWalk::FolderWalk (const juce::File& root, Options walkOptions)
    : options (std::move (walkOptions))
    , rootPath (root.getFullPathName().toStdString())
{
    if (options.excludedFolder != platform::noHandle)
    {
        // The id recognises the folder itself; the path recognises links that lead to somewhere
        // below it.
        excluded = platform::folderIdOf (options.excludedFolder);
        resolvedExcluded = platform::resolvedPathOf (options.excludedFolder);
    }

    resolvedRoot = platform::resolvedPathOf (rootPath);
    // Not treated as a link even if it is one: the root lies inside itself and would be passed
    // over.
    rootUnreadable = enter (rootPath, false) == Entering::unreadable;
    rootReading = lastEntering;
}

juce::File FolderWalk::getFile() const
{
    return juce::File (decodeUtf8 (path.data(), path.size()));
}

juce::String FolderWalk::getRelativePath() const
{
    if (path.size() <= rootPath.size())
        return {};

    // With root "/a" and path "/a/b/c", 2 + 1 characters are skipped and 3 are left: "b/c".
    const auto* below = path.data() + rootPath.size() + 1;
    return decodeUtf8 (below, path.size() - rootPath.size() - 1);
}

namespace
{
/** Whether the resolved path is the folder's or lies below it. */
bool liesInside (const std::string& resolved, const std::optional<std::string>& folder)
{
    if (! folder)
        return false;

    const auto& top = *folder;
    // "/a/bc" starts with "/a/b" but does not lie inside it, so a separator must follow; a top
    // such as "/" already ends in one.
    return resolved.compare (0, top.size(), top) == 0 &&
           (resolved.size() == top.size() || resolved[top.size()] == platform::separator ||
            top.back() == platform::separator);
}
} // namespace

bool FolderWalk::leadsWhereNotWalked (const std::string& linkPath) const
{
    const auto target = platform::resolvedPathOf (linkPath);
    return target && (liesInside (*target, resolvedRoot) || liesInside (*target, resolvedExcluded));
}

FolderWalk::Entering FolderWalk::enter (const std::string& folderPath, bool throughLink)
{
    // Otherwise a link met first would claim the folder's id, and the folder would be missing
    // under its own path.
    if (throughLink && leadsWhereNotWalked (folderPath))
        return Entering::passedOver;

    auto content = platform::readFolder (folderPath);

    if (! content)
    {
        lastEntering = Outcome::failedAsTheSystemSays();
        return Entering::unreadable;
    }

    if (content->id == excluded || ! entered.insert (content->id).second)
        return Entering::passedOver;

    levels.push_back ({ folderPath, std::move (content->entries) });
    return Entering::entered;
}

void FolderWalk::setCurrent (std::string entryPath, std::string entryName, bool isFolder, bool isUnreadable,
                             bool isNamed)
{
    named = isNamed;
    path = std::move (entryPath);
    name = std::move (entryName);
    folder = isFolder;
    unreadable = isUnreadable;
    unreadableBecause = {};
}

bool FolderWalk::next()
{
    if (rootUnreadable)
    {
        rootUnreadable = false;
        setCurrent (rootPath, juce::File (rootPath).getFileName().toStdString(), true, true, true);
        // Set after setCurrent(), which clears the reason.
        unreadableBecause = rootReading;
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

        // Moved on before a folder is entered, so the walk resumes at the following entry once
        // that folder's level is popped.
        auto& entry = current.entries[current.next++];

        if (isOnlyDots (entry.name) || (isHidden (entry) && ! options.includeHidden))
            continue;

        // Taken out of the level first: entering the folder adds a level and may move this one.
        auto entryPath = current.path + platform::separator + entry.name;
        auto entryName = std::move (entry.name);
        const auto isLink = entry.isLink;

        // A name that is not UTF-8 has no exact juce::File: the entry is yielded but never entered,
        // so nothing is reached through a spelling that may name another entry.
        const auto isExact = juce::CharPointer_UTF8::isValidString (entryName.data(), (int) entryName.size());

        if (! entry.isFolder || ! isExact)
        {
            setCurrent (std::move (entryPath), std::move (entryName), entry.isFolder, false, isExact);
            return true;
        }

        // Entering first puts the folder's content right after the folder itself.
        const auto entering = enter (entryPath, isLink);

        if (entering == Entering::passedOver)
            continue;

        setCurrent (std::move (entryPath), std::move (entryName), true, entering == Entering::unreadable,
                    true);
        if (entering == Entering::unreadable)
            unreadableBecause = lastEntering;
        return true;
    }

    return false;
}

EntryCount countVisibleEntries (platform::Handle folder)
{
    const auto content = platform::readFolder (folder);

    // The 0 is no count here: only the outcome tells this from an empty folder.
    if (! content)
        return { 0, Outcome::failedAsTheSystemSays() };

    EntryCount count;
    for (const auto& entry : content->entries)
        count.visible += isHidden (entry) ? 0u : 1u;

    return count;
}

} // namespace thorne
