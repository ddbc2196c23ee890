#pragma once

#include "files/Outcome.h"
#include "files/platform/Platform.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace thorne
{

/** Sets the disk to writing each finished document, from a thread of its own, while the batch goes on
    converting. Left alone, the system writes a batch's documents out only once its memory fills with
    them or the final sync asks, so the disk would sit idle while presets are converted and the batch
    idle while the disk writes. Asking from the converting thread would make that thread do the file
    system's work of placing the blocks, and wait whenever the disk's queue is full; a converting thread
    asks only when this one has fallen behind, rather than leave its document for the end. Every few
    megabytes the thread also has the disk flush its cache, so that the batch's single sync at the end,
    which is what makes the documents lasting, finds little left to do. Once a document is on the disk,
    the thread drops its pages from the system's cache: a batch does not read back what it wrote.

    That is what the system's durability asks where its final sync reaches the whole file system
    (Linux). Where each document must be flushed on its own instead (macOS, the BSDs, Windows), the
    thread flushes every one, and the batch waits for all of them before "done.". Where the documents
    are kept in memory alone, there is nothing to do, and no thread is started.

    A document waiting for the thread, or for its pages to be dropped, is held open while the writeback
    holds fewer than 20 such handles, which covers the thread's usual lag; beyond that it is held by its
    path and opened again for each request. However far the thread falls behind, it holds at most 21
    handles, so that a batch runs under a low open-file limit. Where each document is flushed on its
    own, every waiting one is held open, since a path could lead elsewhere by the time of the flush,
    and there the batch waits once four are. */
class BackgroundWriteback
{
public:
    /** Does for each document what the durability says. */
    explicit BackgroundWriteback (platform::Durability::EachDocument whatForEach);
    ~BackgroundWriteback();

    /** Asks for the data written to the file, which will stand at the path, to go to the disk soon,
        and returns at once; when many documents are waiting already, sets this one to writing on the
        caller's thread. Where each is flushed on its own, it takes a duplicate of the handle once
        there is room, and flushes the document on the caller's thread when the thread cannot take it
        (no duplicate can be had, or the writeback has finished). */
    void start (platform::Handle file, const juce::File& placedAt);

    /** Ends the thread once it has done what it must (every document, where each is flushed on its
        own); failed, with the system's reason, when a flush reported that written data was lost. */
    Outcome finish();

private:
    struct Document
    {
        platform::Handle file; // noHandle when held by its path alone
        juce::File placedAt;
    };

    void run();
    void writeOut (const Document& document);
    void forgetOldestWrittenOut (const Document& newest);
    void writeOutHere (platform::Handle file); // the thread's work for a document it cannot take
    void release (platform::Handle file);      // closes a held handle, if any
    void noteIfFailed (const Outcome& flushed) noexcept;

    std::mutex lock;
    std::condition_variable wake, roomFreed;
    std::deque<Document> waiting;
    bool stopping = false;
    const bool idle;      // the documents are kept in memory alone: nothing to do for them
    const bool flushEach; // every document flushed, since the final sync cannot reach them all
    std::atomic<bool> flushFailed { false };  // the thread's, and a caller's that flushes for it
    std::atomic<uint32_t> flushFailure { 0 }; // the system's reason for one such failure
    uint64_t unflushed = 0;          // bytes handed to the disk since its cache was last flushed; thread only
    std::deque<Document> writtenOut; // sent to the disk, cached pages not yet dropped; thread only
    std::atomic<size_t> handlesHeld { 0 }; // of the documents waiting or written out, where not flushed each
    std::thread thread;
};

} // namespace thorne
