#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace thorne
{

/** Walks a folder tree for Thorne 1 presets, depth first, in the order the file system lists each
    folder (nothing is sorted), reading one folder listing at a time.

    It yields every file and every folder whose name ends in ".preset" in any letter case; a yielded
    folder comes just before what lies below it. Hidden entries (names beginning with a dot) are neither
    yielded nor entered. Folders reached through symbolic links are entered, but no folder is entered
    twice, so a link that leads back up the tree ends. One folder can be left out of the walk
    altogether: the batch's destination, when it lies inside the source. */
class PresetWalk
{
public:
    PresetWalk (const juce::File& root, const juce::File& excludedFolder);
    ~PresetWalk();

    /** Moves to the next item; false when the walk is over. */
    bool next();

    const juce::File& getFile() const noexcept { return current; }
    bool isFolder() const noexcept { return currentIsFolder; }

    /** True when a name ends in ".preset", letter case ignored. */
    static bool isPresetName (const char* name) noexcept;

private:
    struct OpenFolder;
    using FolderId = std::pair<unsigned long long, unsigned long long>;

    bool enter (const std::string& path);

    std::vector<std::unique_ptr<OpenFolder>> open;
    std::set<FolderId> entered;
    FolderId excluded { 0, 0 };
    bool hasExcluded = false;

    juce::File current;
    bool currentIsFolder = false;

    JUCE_DECLARE_NON_COPYABLE (PresetWalk)
};

} // namespace thorne
