#pragma once

#include "batch/StoppedBatch.h"
#include "translation/ThorneOnePreset.h"

namespace thorne
{

/** What continuing a batch of the source in a destination that holds it would still convert. */
struct [[nodiscard]] PresetsLeft
{
    /** Whether a preset left without its document reads as a Thorne 1 preset, so that continuing
        converts it. */
    bool anyToConvert = false;

    /** When none does: the files left that are not Thorne 1 presets, and those that cannot be read. */
    int notPresets = 0;
    int unreadable = 0;
};

/** How the batch's reading of the file would end, reading no more of it than the layout needs. */
PresetReading::Outcome readingOf (const juce::File& file);

/** Reads the presets of the source whose documents the destination does not hold, as the batch
    would read them (the header only), until one reads as a preset. A batch that went through its
    whole source leaves only files it cannot convert, and a stopped one a preset at once. */
PresetsLeft presetsLeftOf (const juce::File& source, const DestinationTree& destination,
                           const StoppedBatch& stopped);

} // namespace thorne
