#pragma once

#include "files/ThreadStart.h"

#include <memory>
#include <thread>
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

/** Starts a thread that does the work, counted from before it starts until the work and everything it
    holds are gone: a thread the system is slow to start is counted too. Throws ThreadNotStarted when
    the system refuses it. */
template <typename Work>
std::thread startBatchThread (Work work)
{
    return startThread (
            [work = std::move (work), running = std::make_unique<BatchThread>()]() mutable
            {
                {
                    auto done = std::move (work);
                    done();
                }
                running.reset();
            });
}

} // namespace thorne
