#include "files/BackgroundWriteback.h"

namespace thorne
{
namespace
{
// Each waiting document holds a handle; a batch must not run out of them.
constexpr size_t mostWaiting = 64;

// How much written data may wait in the disk's own cache before it is asked to empty it.
constexpr uint64_t flushEvery = 32u << 20;

// How many documents are handed to the thread at once, unless each must be flushed.
constexpr size_t wakeWhenWaiting = 4;

// How many documents sent to the disk are held before the oldest one's cached pages are dropped: by
// then its writing has long finished, so dropping them seldom waits.
constexpr size_t heldWrittenOut = 16;
} // namespace

BackgroundWriteback::BackgroundWriteback()
    : flushEach (! platform::syncsWholeFileSystem())
    , thread ([this] { run(); })
{
}

BackgroundWriteback::~BackgroundWriteback()
{
    finish();
}

bool BackgroundWriteback::finish()
{
    if (thread.joinable())
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            stopping = true;
        }
        wake.notify_one();
        thread.join();

        for (const auto file : waiting)
            platform::close (file);
        waiting.clear();
    }

    return ! flushFailed;
}

void BackgroundWriteback::start (platform::Handle file)
{
    if (! platform::canStartWritingOut() && ! flushEach)
        return;

    {
        std::unique_lock<std::mutex> guard (lock);

        // Where every document must be flushed, none is left out: the batch waits for room instead.
        if (flushEach)
            roomFreed.wait (guard, [this] { return stopping || waiting.size() < mostWaiting; });

        if (stopping)
            return;

        // The thread has fallen behind (a flush holds it up while the batch goes on converting). A
        // document left for the final sync would be written only at the end, with nothing left to
        // overlap it; the calling thread sets it to writing instead, and its pages stay cached.
        if (waiting.size() >= mostWaiting)
        {
            guard.unlock();
            platform::startWritingOut (file);
            return;
        }

        const auto copy = platform::duplicate (file);
        if (copy == platform::noHandle)
            return;

        waiting.push_back (copy);

        // Waking the thread costs a system call on each side; where nothing waits for the flush, a few
        // documents are handed over at a time (a thread at work takes them without being woken).
        if (! flushEach && waiting.size() < wakeWhenWaiting)
            return;
    }
    wake.notify_one();
}

void BackgroundWriteback::run()
{
    std::unique_lock<std::mutex> guard (lock);

    for (;;)
    {
        wake.wait (guard, [this] { return stopping || ! waiting.empty(); });

        // Documents still waiting when the batch ends are left to its final sync, unless each must
        // be flushed on its own.
        if (stopping && (waiting.empty() || ! flushEach))
            break;

        const auto file = waiting.front();
        waiting.pop_front();
        guard.unlock();
        roomFreed.notify_one();

        writeOut (file);
        guard.lock();
    }

    // The last documents keep their cached pages; the final sync writes whatever of them is left.
    for (const auto file : writtenOut)
        platform::close (file);
    writtenOut.clear();
}

void BackgroundWriteback::writeOut (platform::Handle file)
{
    if (flushEach)
    {
        flushFailed = ! platform::flushToDisk (file) || flushFailed;
        platform::close (file);
        return;
    }

    platform::startWritingOut (file);

    // A disk with a write cache (most virtual ones) takes the data at once but makes it lasting only
    // when flushed, and a flush costs about as long as the data took to write. Flushing as the batch
    // goes spreads that over the batch, instead of leaving all of it to the final sync. Flushing this
    // one file empties the whole cache, so it also empties what the documents before it left there.
    if (const auto facts = platform::factsOf (file))
        unflushed += facts->size;

    if (unflushed >= flushEvery)
    {
        platform::flushToDisk (file);
        unflushed = 0;
    }

    forgetOldestWrittenOut (file);
}

void BackgroundWriteback::forgetOldestWrittenOut (platform::Handle newest)
{
    // A batch writes gigabytes it does not read again. Left in the system's cache they would push out
    // what the user's other programs keep there, and the cache would take fresh memory for every
    // document; dropped once on the disk, the next documents reuse the same memory.
    writtenOut.push_back (newest);

    if (writtenOut.size() <= heldWrittenOut)
        return;

    const auto oldest = writtenOut.front();
    writtenOut.pop_front();
    flushFailed = ! platform::forgetWrittenOut (oldest) || flushFailed;
    platform::close (oldest);
}

} // namespace thorne
