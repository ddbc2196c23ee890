#include "batch/ConversionWorkers.h"

#include "batch/BatchThread.h"
#include "batch/ClickSamplesWalkedOnce.h"
#include "translation/Envelopes.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <new>

namespace thorne
{
namespace
{
// Each preset's sample is read and encoded as its document is written, which makes the processor set
// the pace on a disk too: three threads took 0.83 x the time of two on the large benchmark library
// there, and four no less than three while holding more files open than a limit of 40 allows (the
// writeback holds twenty). On a file system kept in memory, with no writeback, four threads took
// 0.83 x the time of three, and six were slower than four, the system's locks on the one file system
// then costing more than they gave (see docs/PERFORMANCE.md).
constexpr size_t threadsOnDisk = 3;
constexpr size_t threadsInMemory = 4;

// How many presets wait for each thread, besides the one it converts: a thread that finishes one takes
// the next at once, without waiting for the batch's thread to hand it over.
constexpr size_t queueLength = 2;

// Items that will never be done (left behind, or whose thread could not have the memory to hand them
// back), passed over in the walk's order; noted in room taken beforehand, since memory may be lacking.
constexpr size_t mostLost = 64;

struct Job
{
    size_t index;
    WalkedItem item;
    juce::File source;
    juce::String relativePath;
};
} // namespace

/** Everything the threads touch, so that a thread left behind finds it all still there. */
struct ConversionWorkers::Shared
{
    explicit Shared (const ConversionSettings& batchSettings)
        : settings (batchSettings)
    {
        if (settings.clickSamples == nullptr)
            settings.clickSamples = &samplesOfThisBatch;

        lost.reserve (mostLost);
    }

    void run (size_t thread);
    PresetResult convert (size_t thread, Job& job, const std::function<bool()>& mayWrite);

    /** Puts a job's item with the done ones; the lock is held. */
    void handBack (Job job, const std::optional<PresetResult>& result);

    ClickSamplesWalkedOnce samplesOfThisBatch;
    ConversionSettings settings; // reading samples through samplesOfThisBatch, unless given a store
    std::vector<std::unique_ptr<DestinationTree>> branches;

    std::mutex lock;
    std::condition_variable changed; // for the batch's thread: an item done, room, the threads' end
    std::condition_variable work;    // for the converting threads: a job queued, or the end
    std::deque<Job> queued;
    size_t busy = 0;                           // jobs being converted
    size_t writing = 0;                        // of them, jobs whose document is being written
    size_t given = 0;                          // items given, the next one's index
    size_t taken = 0;                          // items taken back, the next one's index
    std::map<size_t, WalkedItem> done;         // by index, until taken
    std::vector<std::optional<size_t>> inHand; // each thread's job, by index
    std::vector<size_t> lost;                  // items that will never be done, by index
    bool stopping = false, leftBehind = false, outOfMemory = false;
};

ConversionWorkers::ConversionWorkers (DestinationTree& destinationTree,
                                      const ConversionSettings& batchSettings)
    : destination (destinationTree)
    , shared (std::make_shared<Shared> (batchSettings))
{
    const auto inMemory =
            destinationTree.getDurability().eachDocument == platform::Durability::EachDocument::leftAlone;
    const auto threadCount = inMemory ? threadsInMemory : threadsOnDisk;

    shared->inHand.resize (threadCount);

    for (size_t i = 0; i < threadCount; ++i)
        shared->branches.push_back (DestinationTree::branchOf (destination));

    // A thread that cannot be had ends the batch, as memory that cannot be had does; those started
    // end first.
    threads.reserve (threadCount);

    try
    {
        for (size_t i = 0; i < threadCount; ++i)
            threads.push_back (startBatchThread ([state = shared, i] { state->run (i); }));
    }
    catch (...)
    {
        endThreads();
        throw;
    }
}

ConversionWorkers::~ConversionWorkers()
{
    endThreads();

    // A thread left behind writes nothing more: its branch is as it will stay.
    for (const auto& branch : shared->branches)
        destination.absorb (*branch);
}

void ConversionWorkers::endThreads()
{
    bool leftBehind = false;
    {
        std::unique_lock<std::mutex> guard (shared->lock);
        shared->changed.wait (
                guard,
                [this] { return shared->leftBehind || (shared->busy == 0 && shared->queued.empty()); });
        shared->stopping = true;
        leftBehind = shared->leftBehind;
    }
    shared->work.notify_all();

    for (auto& thread : threads)
        leftBehind ? thread.detach() : thread.join();
}

bool ConversionWorkers::waitForRoom (std::chrono::milliseconds longest)
{
    std::unique_lock<std::mutex> guard (shared->lock);
    return shared->changed.wait_for (
            guard, longest,
            [this] { return shared->busy + shared->queued.size() < queueLength * threads.size(); });
}

void ConversionWorkers::convert (WalkedItem item, const juce::File& source, const juce::String& relativePath)
{
    {
        const std::lock_guard<std::mutex> guard (shared->lock);
        shared->queued.push_back ({ shared->given, std::move (item), source, relativePath });
        ++shared->given;
    }
    shared->work.notify_one();
}

void ConversionWorkers::pass (WalkedItem item)
{
    const std::lock_guard<std::mutex> guard (shared->lock);
    shared->done.emplace (shared->given, std::move (item));
    ++shared->given;
}

std::vector<WalkedItem> ConversionWorkers::takeDone()
{
    const std::lock_guard<std::mutex> guard (shared->lock);
    std::vector<WalkedItem> inOrder;

    for (auto& taken = shared->taken;; ++taken)
    {
        if (const auto next = shared->done.find (taken); next != shared->done.end())
        {
            inOrder.push_back (std::move (next->second));
            shared->done.erase (next);
        }
        else if (std::find (shared->lost.begin(), shared->lost.end(), taken) == shared->lost.end())
        {
            break;
        }
    }

    return inOrder;
}

bool ConversionWorkers::waitForAll (std::chrono::milliseconds longest)
{
    std::unique_lock<std::mutex> guard (shared->lock);
    return shared->changed.wait_for (guard, longest,
                                     [this] { return shared->busy == 0 && shared->queued.empty(); });
}

void ConversionWorkers::leaveHeldUp()
{
    {
        std::unique_lock<std::mutex> guard (shared->lock);
        shared->changed.wait (guard, [this] { return shared->writing == 0; });
        shared->leftBehind = true;

        const auto noteLost = [this] (size_t index)
        {
            if (shared->lost.size() < mostLost)
                shared->lost.push_back (index);
        };

        // Neither these nor the items after them wait for them any more.
        for (const auto& job : shared->queued)
            noteLost (job.index);
        for (const auto& index : shared->inHand)
            if (index)
                noteLost (*index);

        shared->queued.clear();
    }
    shared->changed.notify_all();
    shared->work.notify_all();
}

bool ConversionWorkers::ranOutOfMemory()
{
    const std::lock_guard<std::mutex> guard (shared->lock);
    return shared->outOfMemory;
}

void ConversionWorkers::Shared::run (size_t thread)
{
    // Each thread makes its documents' points from those of the documents it deleted, touching none of
    // the names JUCE shares between threads.
    const PointsKeptOnThisThread keptPoints;
    std::unique_lock<std::mutex> guard (lock);

    for (;;)
    {
        work.wait (guard, [this] { return stopping || leftBehind || ! queued.empty(); });

        if (leftBehind || queued.empty())
            return;

        auto job = std::move (queued.front());
        queued.pop_front();
        ++busy;
        inHand[thread] = job.index;
        guard.unlock();

        // Counted here, so that a preset whose memory then fails is no longer counted as writing.
        bool writingBegun = false;
        const auto mayWrite = [this, &writingBegun]
        {
            const std::lock_guard<std::mutex> writingGuard (lock);
            writingBegun = ! leftBehind;
            writing += writingBegun ? 1 : 0;
            return writingBegun;
        };
        std::optional<PresetResult> result;

        try
        {
            result = convert (thread, job, mayWrite);
        }
        catch (const std::bad_alloc&)
        {
        }

        guard.lock();
        writing -= writingBegun ? 1 : 0;
        --busy;
        inHand[thread].reset();
        handBack (std::move (job), result);
        changed.notify_all();
    }
}

/** Converts the job's preset, its lines logged into its item; it is written only when mayWrite says so,
    as a preset the batch has left behind is not: the batch has ended without it. */
PresetResult ConversionWorkers::Shared::convert (size_t thread, Job& job,
                                                 const std::function<bool()>& mayWrite)
{
    const LogSink log = [&lines = job.item.lines] (const juce::String& line) { lines.add (line); };
    return convertPresetFile (job.source, *branches[thread], job.relativePath, settings, log, mayWrite,
                              job.item.place);
}

void ConversionWorkers::Shared::handBack (Job job, const std::optional<PresetResult>& result)
{
    // A preset left behind is noted as lost already.
    if (leftBehind)
        return;

    if (result)
    {
        job.item.result = result;

        try
        {
            done.emplace (job.index, std::move (job.item));
            return;
        }
        catch (const std::bad_alloc&)
        {
        }
    }

    // Memory failed the thread outside the preset's own conversion: the batch is to end, and the walk's
    // order passes over this item.
    outOfMemory = true;
    if (lost.size() < mostLost)
        lost.push_back (job.index);
}

} // namespace thorne
