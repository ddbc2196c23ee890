#include "batch/BatchThread.h"

#include <atomic>

namespace thorne
{
namespace
{
// A plain counter: a static object with a destructor could itself be gone when the last thread ends.
std::atomic<int> running { 0 };
} // namespace

BatchThread::BatchThread() noexcept
{
    running.fetch_add (1);
}

BatchThread::~BatchThread()
{
    running.fetch_sub (1);
}

bool BatchThread::anyRunning() noexcept
{
    return running.load() > 0;
}

} // namespace thorne
