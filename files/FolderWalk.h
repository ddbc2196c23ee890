#pragma once

#include "files/platform/Platform.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace thorne
{

/** Walks a folder tree depth first, in the order the file system lists each folder (nothing is
    sorted), reading one listing at a time. A folder is yielded just before what lies below it.

    Entries named only with dots are never yielded; other hidden entries (names beginning with a dot)
    only when asked for. Folders reached through symbolic links are entered, but no folder is entered
    twice, so a link that leads back up the tree ends; a folder that is not entered (seen before, left
    out, or unreadable) is not yielded either. */
class FolderWalk
{
public:
    struct Options
    {
        bool includeHidden = false;
        juce::File excludedFolder; // left out altogether, with everything below it
    };

    FolderWalk (const juce::File& root, Options options);
    ~FolderWalk();

    /** Moves to the next entry; false when the walk is over. */
    bool next();

    const char* getName() const noexcept { return name; }
    bool isFolder() const noexcept { return folder; }

    /** The entry as a path; bytes that are not valid UTF-8 come out as U+FFFD. */
    juce::File getFile() const;

private:
    struct OpenFolder
    {
        std::unique_ptr<platform::FolderListing> listing;
        std::string path;
    };

    bool enter (const std::string& path);

    Options options;
    std::vector<OpenFolder> open;
    std::set<platform::FolderId> entered;
    std::optional<platform::FolderId> excluded;

    std::string path;
    const char* name = "";
    bool folder = false;

    JUCE_DECLARE_NON_COPYABLE (FolderWalk)
};

} // namespace thorne
