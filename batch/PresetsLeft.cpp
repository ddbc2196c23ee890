/*
 * Walks the source again, passes over the presets whose documents the destination already holds,
 * and test-reads the rest until one would convert. The destination's handle keeps the walk out of
 * it when it lies inside the source.
 */
#include "batch/PresetsLeft.h"

#include "batch/PresetWalk.h"
#include "files/FileBytes.h"
#include "translation/ThorneOnePreset.h"

namespace thorne
{

PresetReading::Outcome readingOf (const juce::File& file)
{
    FileReader reader (file);

    if (! reader.isOpen())
        return PresetReading::Outcome::unreadable;

    return readThorneOnePreset (reader.getSize(), [&reader] (uint64_t offset, char* buffer, size_t length)
                                { return reader.readAt (offset, buffer, length); })
            .outcome;
}

PresetsLeft presetsLeftOf (const juce::File& source, const DestinationTree& destination,
                           const StoppedBatch& stopped)
{
    PresetsLeft left;

    // An empty result also stands for a destination that holds other things, so it alone does not
    // prove that nothing is left.
    if (! stopped.holdsOnlyThisSource || stopped.presetsLeft == 0)
        return left;

    PresetWalk walk (source, destination.getHandle());

    // The same presets as the batch's places: what it cannot read or name exactly, it writes nothing for.
    while (walk.next())
    {
        // documentsThere holds paths as this same walk spells them, so the lookup needs no case
        // folding.
        if (walk.isUnreadable() || ! walk.hasExactName() || walk.isFolder() ||
            stopped.documentsThere.count (walk.getRelativePath().toStdString()) != 0)
            continue;

        switch (readingOf (walk.getFile()))
        {
            // The counts stop here, covering only files met earlier.
            case PresetReading::Outcome::read:
                left.anyToConvert = true;
                return left;
            case PresetReading::Outcome::notAPreset:
                ++left.notPresets;
                break;
            case PresetReading::Outcome::unreadable:
                ++left.unreadable;
                break;
        }
    }

    return left;
}

} // namespace thorne
