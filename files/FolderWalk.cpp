#include "files/FolderWalk.h"

#include "files/Utf8Text.h"

#include <cstring>

namespace thorne
{
namespace
{
bool isOnlyDots (const char* name) noexcept
{
    return name[std::strspn (name, ".")] == 0;
}
} // namespace

FolderWalk::FolderWalk (const juce::File& root, Options walkOptions)
    : options (std::move (walkOptions))
{
    if (options.excludedFolder != juce::File())
        excluded = platform::folderIdOf (options.excludedFolder.getFullPathName().toStdString());

    enter (root.getFullPathName().toStdString());
}

FolderWalk::~FolderWalk() = default;

juce::File FolderWalk::getFile() const
{
    return juce::File (decodeUtf8 (path.data(), path.size()));
}

bool FolderWalk::enter (const std::string& folderPath)
{
    const auto id = platform::folderIdOf (folderPath);

    if (! id || id == excluded || ! entered.insert (*id).second)
        return false;

    if (auto listing = platform::listFolder (folderPath))
    {
        open.push_back ({ std::move (listing), folderPath });
        return true;
    }

    return false;
}

bool FolderWalk::next()
{
    while (! open.empty())
    {
        auto& current = open.back();

        if (! current.listing->next())
        {
            open.pop_back();
            continue;
        }

        const auto* entryName = current.listing->name();

        if (isOnlyDots (entryName) || (entryName[0] == '.' && ! options.includeHidden))
            continue;

        path = current.path + "/" + entryName;
        folder = current.listing->isFolder (path);

        // Entering first puts the folder's content right after the folder itself. The entry's name is
        // taken from the path before that, since entering may move the folder being read.
        name = path.c_str() + current.path.size() + 1;

        if (folder && ! enter (path))
            continue;

        return true;
    }

    return false;
}

} // namespace thorne
