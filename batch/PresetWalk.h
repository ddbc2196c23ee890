#pragma once

#include "files/FolderWalk.h"

namespace thorne
{

/** Walks a source tree for Thorne 1 presets: every visible file and folder whose name ends in ".preset" in
    any letter case, in the order of a FolderWalk, and every folder that could not be read or whose name is
    not valid UTF-8 (so that it cannot be entered), whatever its name. Hidden entries are neither yielded nor
    entered. One folder held open can be left out of the walk: the batch's destination, however the source
    reaches it. */
class PresetWalk
{
public:
    PresetWalk (const juce::File& root, platform::Handle excludedFolder);

    /** Moves to the next item; false when the walk is over. */
    bool next();

    juce::File getFile() const { return walk.getFile(); }
    juce::String getRelativePath() const { return walk.getRelativePath(); }
    bool isFolder() const noexcept { return walk.isFolder(); }
    bool isUnreadable() const noexcept { return walk.isUnreadable(); }
    const Outcome& whyUnreadable() const noexcept { return walk.whyUnreadable(); }

    /** False for an entry whose name is not valid UTF-8: it can be neither opened nor entered by it. */
    bool hasExactName() const noexcept { return walk.hasExactName(); }

    /** Whether the batch counts the item among its presets, converted or failed: every file; a folder,
        named like a preset (which the batch only recreates) or one it cannot read, is never a preset. */
    bool isCountedAsPreset() const noexcept { return ! isFolder(); }

    /** Whether the item's own name makes it a preset (an unreadable folder need not be one). */
    bool hasPresetName() const noexcept { return isPresetName (walk.getName()); }

    /** True when a name ends in ".preset", letter case ignored. */
    static bool isPresetName (const char* name) noexcept;

private:
    FolderWalk walk;
};

} // namespace thorne
