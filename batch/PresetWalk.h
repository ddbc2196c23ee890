#pragma once

#include "files/FolderWalk.h"

namespace thorne
{

/** Walks a source tree for Thorne 1 presets: every visible file and folder whose name ends in ".preset"
    in any letter case, in the order of a FolderWalk, and every folder that could not be read, whatever
    its name. Hidden entries are neither yielded nor entered. One folder can be left out of the walk:
    the batch's destination, when it lies inside the source. */
class PresetWalk
{
public:
    PresetWalk (const juce::File& root, const juce::File& excludedFolder);

    /** Moves to the next item; false when the walk is over. */
    bool next();

    juce::File getFile() const { return walk.getFile(); }
    juce::String getRelativePath() const { return walk.getRelativePath(); }
    bool isFolder() const noexcept { return walk.isFolder(); }
    bool isUnreadable() const noexcept { return walk.isUnreadable(); }

    /** Whether the item's own name makes it a preset (an unreadable folder need not be one). */
    bool hasPresetName() const noexcept { return isPresetName (walk.getName()); }

    /** True when a name ends in ".preset", letter case ignored. */
    static bool isPresetName (const char* name) noexcept;

private:
    FolderWalk walk;
};

} // namespace thorne
