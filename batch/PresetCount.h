#pragma once

#include "batch/PresetBatch.h"

namespace thorne
{

/** How many presets a batch of this source will count as done when it ends, found by a walk of its own
    (the destination left out, as the batch leaves it out), so that a window can say how far a batch
    is. -1 when asked to stop before the walk's end. */
int countPresets (const juce::File& source, const juce::File& destination, const StopRequest& stopRequested);

} // namespace thorne
