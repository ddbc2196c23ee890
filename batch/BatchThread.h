#pragma once

#include "files/ThreadStart.h"
#include "files/platform/ThreadWithStack.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace thorne
{

/** Counts a thread of a batch for as long as it may run. A file system that stops answering holds up
    the threads that reach it, and a stopped batch leaves those behind; one may wake after the program
    has begun to end, when the static objects it would touch (JUCE's string pool among them) are torn
    down. A program that finds such a thread still running ends without tearing anything down. */
class BatchThread
{
public:
    BatchThread() noexcept;
    ~BatchThread();

    BatchThread (const BatchThread&) = delete;
    BatchThread& operator= (const BatchThread&) = delete;

    /** True while any batch's thread has yet to end. */
    static bool anyRunning() noexcept;
};

/** The stack of each of a batch's threads, the same on every system rather than each system's default
    for a thread (8 MiB on Linux, 512 KiB on macOS). A converting thread's deepest work, a large sample
    embedded through the 224 KiB of buffers it keeps on its stack, uses 230 KiB of it (236 KiB with
    the sanitizers), and a thread of 192 KiB crashes on it (docs/PERFORMANCE.md). 1 MiB is four times
    that: room for the system's own calls below ours, which differ by system and file system, and for
    a deeper path to come, at the cost of address space only, since a stack's pages are taken as they
    are touched. */
constexpr size_t batchThreadStack = 1024 * 1024;

/** Starts a thread that does the work, counted from before it starts until the work and everything it
    holds are gone: a thread the system is slow to start is counted too. Throws ThreadNotStarted when
    the system refuses it. */
template <typename Work>
platform::ThreadWithStack startBatchThread (Work work)
{
    return platform::ThreadWithStack::start (
            batchThreadStack,
            [work = std::move (work), running = std::make_shared<BatchThread>()]() mutable
            {
                {
                    auto done = std::move (work);
                    done();
                }
                running.reset();
            });
}

} // namespace thorne
