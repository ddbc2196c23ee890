#pragma once

#include "files/Outcome.h"

#include <juce_core/juce_core.h>

namespace thorne
{

/** What a source is for a batch. */
enum class SourceState
{
    holdsPresets, // a folder that holds a file that reads as a Thorne 1 preset
    notAFolder,   // nothing, or something that is not a folder, stands at its path
    unreadable,   // a folder that cannot be listed
    noPresets     // a folder below which no file reads as a Thorne 1 preset
};

struct [[nodiscard]] SourceAnswer
{
    SourceState state = SourceState::holdsPresets;
    Outcome why; // the system's reason, when it cannot be listed
};

/** What the source is, walked as the batch walks it (hidden entries, and folders that cannot be read
    below it, passed over) until a file reads as a Thorne 1 preset, reading only its header; a source
    without one is walked whole. */
SourceAnswer askAboutSource (const juce::File& source);

} // namespace thorne
