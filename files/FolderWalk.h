#pragma once

#include "files/Outcome.h"
#include "files/platform/Platform.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace thorne
{

/** Walks a folder tree depth first, in the order the file system lists each folder (nothing is sorted). A
    folder is yielded just before what lies below it. Each folder's listing is read whole when the walk enters
    it and closed again, so the walk holds no folder open however deep the tree.

    Entries named only with dots are never yielded; other hidden entries (names beginning with a dot, or
    marked hidden by the system) only when asked for. Folders reached through symbolic links are entered, but
    no folder is entered twice, so a link that leads back up the tree ends; a link to a folder inside the
    walked tree is passed over, so that folder is met under its own name, and so is a link that leads anywhere
    into the folder left out. A folder that is not entered for any of these reasons, or that is left out, is
    not yielded. A folder that cannot be read, the root included, is yielded marked unreadable, and nothing
    below it is. */
class FolderWalk
{
public:
    struct Options
    {
        bool includeHidden = false;
        // A folder held open, left out altogether with everything below it, however reached.
        platform::Handle excludedFolder = platform::noHandle;
    };

    FolderWalk (const juce::File& root, Options options);

    /** Moves to the next entry; false when the walk is over. */
    bool next();

    const char* getName() const noexcept { return name.c_str(); }
    bool isFolder() const noexcept { return folder; }

    /** A folder whose listing could not be opened or read to its end. */
    bool isUnreadable() const noexcept { return unreadable; }

    /** Why such a folder could not be read, as the system said it. */
    const Outcome& whyUnreadable() const noexcept { return unreadableBecause; }

    /** Whether the entry's name is valid UTF-8, so that getFile names it exactly. A folder whose name is
        not is never entered. */
    bool hasExactName() const noexcept { return named; }

    /** The entry as a path; bytes that are not valid UTF-8 come out as U+FFFD, naming some other entry
        or none (see hasExactName). */
    juce::File getFile() const;

    /** The entry's path below the root, the system's separator between levels; empty for the root. */
    juce::String getRelativePath() const;

private:
    struct Level
    {
        std::string path;
        std::vector<platform::FolderEntry> entries;
        size_t next = 0;
    };

    enum class Entering
    {
        entered,
        passedOver,
        unreadable
    };

    Entering enter (const std::string& path, bool throughLink);
    /** Whether the link leads into the walked tree, or into the folder left out (anywhere below it). */
    bool leadsWhereNotWalked (const std::string& linkPath) const;
    void setCurrent (std::string entryPath, std::string entryName, bool isFolder, bool isUnreadable,
                     bool isNamed);

    Options options;
    std::string rootPath;
    std::optional<std::string> resolvedRoot, resolvedExcluded;
    std::vector<Level> levels;
    std::set<platform::FolderId> entered;
    std::optional<platform::FolderId> excluded;
    bool rootUnreadable = false;
    Outcome lastEntering, rootReading; // why the last folder entered, and the root, could not be read

    std::string path, name;
    bool folder = false, unreadable = false, named = true;
    Outcome unreadableBecause;

    JUCE_DECLARE_NON_COPYABLE (FolderWalk)
};

/** Hidden by its name (a dot first), as on every system, or by the system's own mark. */
bool isHidden (const platform::FolderEntry& entry) noexcept;

/** How many visible entries (names not beginning with a dot, and not marked hidden) stand directly
    inside a folder held open, when it could be listed. */
struct [[nodiscard]] EntryCount
{
    size_t visible = 0;
    Outcome outcome; // failed, with the system's reason, when the folder could not be listed
};

EntryCount countVisibleEntries (platform::Handle folder);

} // namespace thorne
