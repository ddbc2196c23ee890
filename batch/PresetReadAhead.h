#pragma once

#include "batch/PresetWalk.h"

#include <optional>

namespace thorne
{

/** Walks the source a few presets ahead of the batch and has the system read each preset file into
    its cache, so that the thread converting it seldom waits for the disk. A library that is not in
    the cache (the first batch of the day) otherwise makes each thread wait at every preset, behind
    the documents being written to the same disk. This walk only asks the system to read: what it
    meets is neither logged nor counted, so a tree that changes under it costs only a wasted read.
    Where the system cannot be asked (Windows), it does not walk at all: opening each file once more
    would only add to the batch's time. */
class PresetReadAhead
{
public:
    PresetReadAhead (const juce::File& source, platform::Handle excludedFolder);

    /** Walks on until this walk is the read-ahead distance past the batch's, which has met the given
        number of items. */
    void keepAheadOf (size_t itemsWalked);

private:
    std::optional<PresetWalk> walk; // none once it has ended, or where the system cannot be asked
    size_t itemsAhead = 0;
};

} // namespace thorne
