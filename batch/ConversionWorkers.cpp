#include "batch/ConversionWorkers.h"

namespace thorne
{
namespace
{
// Two threads keep a disk that takes a gigabyte a second busy with the documents of samples of a few
// hundred kilobytes; more would only take memory.
constexpr size_t threadCount = 2;

// The most memory the embedded texts of the samples in flight take together: a click sample is
// seldom more than a megabyte, and two threads' samples of up to 24 MB each still go side by side;
// a larger one waits to be read alone, so that memory enough for one sample is enough for any batch.
constexpr uint64_t sampleMemoryBound = 64u << 20;
} // namespace

ConversionWorkers::ConversionWorkers (DestinationTree& destinationTree,
                                      const ConversionSettings& batchSettings)
    : destination (destinationTree)
    , sampleMemory (batchSettings.clickSamples == &clickSamplesOnDisk() ? samplesOfThisBatch
                                                                        : *batchSettings.clickSamples,
                    sampleMemoryBound)
    , settings (batchSettings)
{
    settings.clickSamples = &sampleMemory;

    for (size_t i = 0; i < threadCount; ++i)
        branches.push_back (DestinationTree::branchOf (destination));

    for (auto& branch : branches)
        threads.emplace_back ([this, &tree = *branch] { run (tree); });
}

ConversionWorkers::~ConversionWorkers()
{
    waitForAll();
    {
        const std::lock_guard<std::mutex> guard (lock);
        stopping = true;
    }
    changed.notify_all();

    for (auto& thread : threads)
        thread.join();

    for (const auto& branch : branches)
        destination.absorb (*branch);
}

void ConversionWorkers::convert (WalkedItem item, const juce::File& source, const juce::String& relativePath)
{
    {
        // No more waiting than there are threads to take them: a batch asked to stop finishes only the
        // presets in hand.
        std::unique_lock<std::mutex> guard (lock);
        changed.wait (guard, [this] { return busy + queued.size() < threads.size(); });
        queued.push_back ({ given++, std::move (item), source, relativePath });
    }
    changed.notify_all();
}

void ConversionWorkers::pass (WalkedItem item)
{
    const std::lock_guard<std::mutex> guard (lock);
    done.emplace (given++, std::move (item));
}

std::vector<WalkedItem> ConversionWorkers::takeDone()
{
    const std::lock_guard<std::mutex> guard (lock);
    std::vector<WalkedItem> inOrder;

    for (auto next = done.find (taken); next != done.end(); next = done.find (++taken))
    {
        inOrder.push_back (std::move (next->second));
        done.erase (next);
    }

    return inOrder;
}

void ConversionWorkers::waitForAll()
{
    std::unique_lock<std::mutex> guard (lock);
    changed.wait (guard, [this] { return busy == 0 && queued.empty(); });
}

void ConversionWorkers::run (DestinationTree& branch)
{
    std::unique_lock<std::mutex> guard (lock);

    for (;;)
    {
        changed.wait (guard, [this] { return stopping || ! queued.empty(); });

        if (queued.empty())
            return;

        auto job = std::move (queued.front());
        queued.pop_front();
        ++busy;
        guard.unlock();

        const LogSink log = [&lines = job.item.lines] (const juce::String& line) { lines.add (line); };
        job.item.result = convertPresetFile (job.source, branch, job.relativePath, settings, log);
        sampleMemory.release(); // the document, and its sample's text, are gone

        guard.lock();
        --busy;
        done.emplace (job.index, std::move (job.item));
        changed.notify_all();
    }
}

} // namespace thorne
