#include "batch/BatchThread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace
{
/** A gate the test opens once it has looked. */
struct Gate
{
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;

    void wait()
    {
        std::unique_lock<std::mutex> guard (lock);
        opened.wait (guard, [this] { return open; });
    }

    void openIt()
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            open = true;
        }
        opened.notify_all();
    }
};

/** Tells, when destroyed, whether the thread that held it was still counted. */
struct Witness
{
    explicit Witness (bool& counted)
        : countedAtTheEnd (counted)
    {
    }

    ~Witness() { countedAtTheEnd = thorne::BatchThread::anyRunning(); }

    bool& countedAtTheEnd;
};
} // namespace

// The program ends without tearing anything down while a batch's thread may still run, so the count
// must cover the thread from before it starts until the last thing its work holds is gone.
TEST (BatchThread, CountsAThreadUntilItsWorkAndAllItHoldsAreGone)
{
    ASSERT_FALSE (thorne::BatchThread::anyRunning());

    Gate gate;
    bool countedAtTheEnd = false;
    auto thread = thorne::startBatchThread ([&gate, witness = std::make_shared<Witness> (countedAtTheEnd)]
                                            { gate.wait(); });

    EXPECT_TRUE (thorne::BatchThread::anyRunning());
    gate.openIt();
    thread.join();

    EXPECT_TRUE (countedAtTheEnd);
    EXPECT_FALSE (thorne::BatchThread::anyRunning());
}
