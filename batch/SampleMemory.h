#pragma once

#include "translation/ClickSampleStore.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

namespace thorne
{

/** The click samples of a batch read through another store, with the memory their embedded texts
    take bounded: a sample that does not fit beside those in flight waits for room, and one larger
    than the bound waits to be read alone. A sample whose memory could not be had while another was in
    flight is read again once it is alone, so that a sample is lost only when it cannot be embedded
    even on its own. A thread's sample keeps its room until the thread lets go of it, once its
    document is written. */
class SampleMemory final : public ClickSampleStore
{
public:
    SampleMemory (const ClickSampleStore& samples, uint64_t bound);

    bool holdsFile (const juce::File& file) const override { return samples.holdsFile (file); }

    std::optional<juce::File> findSubstitute (const juce::File& clicksFolder,
                                              const juce::String& fileName) const override
    {
        return samples.findSubstitute (clicksFolder, fileName);
    }

    FileReadResult readEmbedded (const juce::File& sample, juce::String& text) const override;

    bool streamsLargeSamples() const override { return samples.streamsLargeSamples(); }

    /** A sample streamed into its document takes no room: it is held a piece at a time. */
    FileReadResult readOrOpenEmbedded (const juce::File& sample, juce::String& text,
                                       std::unique_ptr<FileReader>& streamed) const override;

    /** Gives back the room the calling thread's sample took. */
    void release() const;

private:
    /** Reads the sample whole, its room taken for this size first. */
    FileReadResult readWhole (const juce::File& sample, juce::String& text, uint64_t size) const;

    /** Waits for room for this many bytes (for nothing else in flight, when alone) and takes it for
        the calling thread; true when another thread held room at the time. */
    bool take (uint64_t bytes, bool alone) const;

    const ClickSampleStore& samples;
    const uint64_t bound;
    mutable std::mutex lock;
    mutable std::condition_variable freed;
    mutable uint64_t held = 0;
    mutable bool heldAlone = false;
    mutable std::map<std::thread::id, uint64_t> heldBy;
};

} // namespace thorne
