/*
 * Tallies presets in a single pass over the source, leaving it to the walk to judge which items
 * count.
 */
#include "batch/PresetCount.h"

#include "batch/PresetWalk.h"
#include "files/platform/PathSyntax.h"

namespace thorne
{

int countPresets (const juce::File& source, const juce::File& destination, const StopRequest& stopRequested)
{
    // Must outlive the walk below, which is given only the raw handle.
    const platform::ScopedHandle excluded (platform::openFolder (platform::withDotsResolved (destination)));
    int count = 0;

    for (PresetWalk walk (platform::withDotsResolved (source), excluded.get()); walk.next();)
    {
        // The request must hold a callable: an empty std::function throws when called.
        if (stopRequested())
            return -1;

        if (walk.isCountedAsPreset())
            ++count;
    }

    return count;
}

} // namespace thorne
