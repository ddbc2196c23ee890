#pragma once

#include "batch/PresetWalk.h"

namespace thorne
{

/** Walks the source a few presets ahead of the batch and has the system read each preset file into
    its cache, so that the thread converting it seldom waits for the disk. A library that is not in
    the cache (the first batch of the day) otherwise makes each thread wait at every preset, behind
    the documents being written to the same disk. This walk only asks the system to read: what it
    meets is neither logged nor counted, so a tree that changes under it costs only a wasted read. */
class PresetReadAhead
{
public:
    PresetReadAhead (const juce::File& source, platform::Handle excludedFolder);

    /** Walks on until this walk is the read-ahead distance past the batch's, which has met the given
        number of items. */
    void keepAheadOf (size_t itemsWalked);

private:
    PresetWalk walk;
    size_t itemsAhead = 0;
    bool ended = false;
};

} // namespace thorne
