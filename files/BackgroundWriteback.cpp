#include "files/BackgroundWriteback.h"

#include "files/ThreadStart.h"

#include <new>

namespace thorne
{
namespace
{
// How many documents may wait for the thread before the converting threads set theirs to writing
// themselves; where each is flushed, how many handles wait before the batch waits for room (a few
// keep the thread flushing without a pause, and each is an open file).
constexpr size_t mostWaiting = 64;
constexpr size_t mostWaitingToFlush = 4;

// How much written data may wait in the disk's own cache before it is asked to empty it.
constexpr uint64_t flushEvery = 32u << 20;

// How many documents are handed to the thread at once, unless each must be flushed.
constexpr size_t wakeWhenWaiting = 4;

// How many documents sent to the disk are held before the oldest one's cached pages are dropped: by
// then its writing has long finished, so dropping them seldom waits.
constexpr size_t heldWrittenOut = 16;

// The most handles held of documents waiting or written out: those sixteen and the few that wait
// while the thread keeps up. Beyond them a document is held by its path, which costs two openings.
constexpr size_t mostHandlesHeld = 20;
} // namespace

BackgroundWriteback::BackgroundWriteback (platform::Durability::EachDocument whatForEach)
    : idle (whatForEach == platform::Durability::EachDocument::leftAlone)
    , flushEach (whatForEach == platform::Durability::EachDocument::flushed)
{
    // A file system in memory has no disk to set writing: the calls would do nothing, three or four a
    // document.
    if (idle)
        return;

    thread = startThread ([this] { run(); });
}

BackgroundWriteback::~BackgroundWriteback()
{
    // A batch asks finish() for what the flushes came to before the sync; one that ends otherwise (out
    // of memory) reports no success to be taken back.
    static_cast<void> (finish());
}

Outcome BackgroundWriteback::finish()
{
    if (thread.joinable())
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            stopping = true;
        }
        wake.notify_one();
        roomFreed.notify_all();
        thread.join();

        for (const auto& document : waiting)
            if (document.file != platform::noHandle)
                noteIfFailed (platform::close (document.file));
        waiting.clear();
    }

    return flushFailed ? Outcome::failed ({ flushFailure }) : Outcome();
}

void BackgroundWriteback::noteIfFailed (const Outcome& flushed) noexcept
{
    if (flushed)
        return;

    flushFailure = flushed.reason().code;
    flushFailed = true;
}

void BackgroundWriteback::start (platform::Handle file, const juce::File& placedAt)
{
    if (idle)
        return;

    {
        std::unique_lock<std::mutex> guard (lock);

        // Where every document must be flushed, none is left out: the batch waits for room instead.
        if (flushEach)
            roomFreed.wait (guard, [this] { return stopping || waiting.size() < mostWaitingToFlush; });

        // A document the thread no longer takes is left to the final sync, unless each must be flushed:
        // none is then left out of the flushes that "done." stands for.
        if (stopping)
        {
            guard.unlock();
            if (flushEach)
                writeOutHere (file);
            return;
        }

        // The thread has fallen behind (a flush holds it up while the batch goes on converting). A
        // document left for the final sync would be written only at the end, with nothing left to
        // overlap it; the calling thread sets it to writing instead, and its pages stay cached.
        if (! flushEach && waiting.size() >= mostWaiting)
        {
            guard.unlock();
            writeOutHere (file);
            return;
        }

        // Where each document is flushed, one that no handle can be had for (at the open-file limit)
        // is flushed here.
        const auto holdOpen = flushEach || handlesHeld < mostHandlesHeld;
        const auto copy = holdOpen ? platform::duplicate (file) : platform::noHandle;
        if (flushEach && copy == platform::noHandle)
        {
            guard.unlock();
            writeOutHere (file);
            return;
        }

        if (! flushEach && copy != platform::noHandle)
            ++handlesHeld;

        try
        {
            waiting.push_back ({ copy, placedAt });
        }
        catch (const std::bad_alloc&)
        {
            // No memory to queue it: the calling thread does the thread's work for this document.
            guard.unlock();
            release (copy);
            writeOutHere (file);
            return;
        }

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

        const auto document = std::move (waiting.front());
        waiting.pop_front();
        guard.unlock();
        roomFreed.notify_one();

        writeOut (document);
        guard.lock();
    }

    // The last documents keep their cached pages; the final sync writes whatever of them is left.
    for (const auto& document : writtenOut)
        release (document.file);
    writtenOut.clear();
}

void BackgroundWriteback::writeOutHere (platform::Handle file)
{
    if (flushEach)
        noteIfFailed (platform::flushToDisk (file));
    else
        platform::startWritingOut (file);
}

void BackgroundWriteback::release (platform::Handle file)
{
    if (file == platform::noHandle)
        return;

    noteIfFailed (platform::close (file));

    if (! flushEach)
        --handlesHeld;
}

void BackgroundWriteback::writeOut (const Document& document)
{
    if (flushEach)
    {
        noteIfFailed (platform::flushToDisk (document.file));
        noteIfFailed (platform::close (document.file));
        return;
    }

    // One held by its path is opened again: a document that is not there (yet, or any more) is left to
    // the final sync, and one that is some other file by now is only asked to be written sooner.
    platform::ScopedHandle opened (document.file == platform::noHandle
                                           ? platform::openToRead (document.placedAt)
                                           : platform::noHandle);
    const auto file = document.file != platform::noHandle ? document.file : opened.get();

    if (file == platform::noHandle)
        return;

    platform::startWritingOut (file);

    // A disk with a write cache (most virtual ones) takes the data at once but makes it lasting only
    // when flushed, and a flush costs about as long as the data took to write. Flushing as the batch
    // goes spreads that over the batch, instead of leaving all of it to the final sync. Flushing this
    // one file empties the whole cache, so it also empties what the documents before it left there.
    if (const auto facts = platform::factsOf (file))
        unflushed += facts->size;

    if (unflushed >= flushEvery)
    {
        noteIfFailed (platform::flushToDisk (file));
        unflushed = 0;
    }

    // Closed before the oldest document is let go of, which may open that one again by its path: with
    // both open, the thread would hold one handle beyond its bound.
    opened.reset();
    forgetOldestWrittenOut (document);
}

void BackgroundWriteback::forgetOldestWrittenOut (const Document& newest)
{
    // A batch writes gigabytes it does not read again. Left in the system's cache they would push out
    // what the user's other programs keep there, and the cache would take fresh memory for every
    // document; dropped once on the disk, the next documents reuse the same memory. One that finds no
    // memory to be held in keeps its pages.
    try
    {
        writtenOut.push_back (newest);
    }
    catch (const std::bad_alloc&)
    {
        release (newest.file);
        return;
    }

    if (writtenOut.size() <= heldWrittenOut)
        return;

    const auto held = writtenOut.front();
    writtenOut.pop_front();
    const platform::ScopedHandle oldest (
            held.file != platform::noHandle ? platform::noHandle : platform::openToRead (held.placedAt));
    const auto file = held.file != platform::noHandle ? held.file : oldest.get();

    if (file != platform::noHandle)
        noteIfFailed (platform::forgetWrittenOut (file));

    release (held.file);
}

} // namespace thorne
