#include "batch/SampleMemory.h"

#include "translation/EmbeddedSample.h"

namespace thorne
{

SampleMemory::SampleMemory (const ClickSampleStore& sampleStore, uint64_t mostHeld)
    : samples (sampleStore)
    , bound (mostHeld)
{
}

namespace
{
uint64_t sizeOf (const juce::File& sample)
{
    return (uint64_t) std::max<juce::int64> (0, sample.getSize());
}
} // namespace

FileReadResult SampleMemory::readEmbedded (const juce::File& sample, juce::String& text) const
{
    return readWhole (sample, text, sizeOf (sample));
}

FileReadResult SampleMemory::readWhole (const juce::File& sample, juce::String& text, uint64_t size) const
{
    // The embedded text: four characters for every three bytes, and its count before them.
    const auto bytes = size / 3 * 4 + 16;
    const auto othersInFlight = take (bytes, bytes > bound);
    const auto read = samples.readEmbedded (sample, text);

    if (read != FileReadResult::unreadable || ! othersInFlight)
        return read;

    release();
    take (bytes, true);
    return samples.readEmbedded (sample, text);
}

FileReadResult SampleMemory::readOrOpenEmbedded (const juce::File& sample, juce::String& text,
                                                 std::unique_ptr<FileReader>& streamed) const
{
    // A sample the store streams is opened, not read, here (one that shrank since its size was asked is
    // read whole by the store, and is small).
    const auto size = sizeOf (sample);

    if (samples.streamsLargeSamples() && streamsWhenEmbedded (size))
        return samples.readOrOpenEmbedded (sample, text, streamed);

    return readWhole (sample, text, size);
}

bool SampleMemory::take (uint64_t bytes, bool alone) const
{
    std::unique_lock<std::mutex> guard (lock);
    freed.wait (guard, [&] { return ! heldAlone && (held == 0 || (! alone && held + bytes <= bound)); });
    heldBy[std::this_thread::get_id()] += bytes;
    const auto othersHeld = held > 0;
    held += bytes;
    heldAlone = alone;
    return othersHeld;
}

void SampleMemory::release() const
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        const auto mine = heldBy.find (std::this_thread::get_id());

        if (mine == heldBy.end())
            return;

        held -= mine->second;
        heldBy.erase (mine);
        heldAlone = false;
    }
    freed.notify_all();
}

} // namespace thorne
