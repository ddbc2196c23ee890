#include "translation/BackgroundWriteback.h"

#include <fcntl.h>
#include <unistd.h>

namespace thorne
{
namespace
{
// Each waiting document holds a descriptor; a batch must not run out of them.
constexpr size_t mostWaiting = 64;
} // namespace

BackgroundWriteback::BackgroundWriteback()
    : thread ([this] { run(); })
{
}

BackgroundWriteback::~BackgroundWriteback()
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        stopping = true;
    }
    wake.notify_one();
    thread.join();

    for (const auto fd : waiting)
        ::close (fd);
}

void BackgroundWriteback::start (int fd)
{
#ifdef SYNC_FILE_RANGE_WRITE
    {
        const std::lock_guard<std::mutex> guard (lock);

        if (stopping || waiting.size() >= mostWaiting)
            return;

        const auto copy = ::fcntl (fd, F_DUPFD_CLOEXEC, 0);
        if (copy < 0)
            return;

        waiting.push_back (copy);
    }
    wake.notify_one();
#else
    (void) fd;
#endif
}

void BackgroundWriteback::run()
{
    std::unique_lock<std::mutex> guard (lock);

    for (;;)
    {
        wake.wait (guard, [this] { return stopping || ! waiting.empty(); });

        if (stopping)
            return;

        const auto fd = waiting.front();
        waiting.pop_front();
        guard.unlock();

#ifdef SYNC_FILE_RANGE_WRITE
        ::sync_file_range (fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
        ::close (fd);
        guard.lock();
    }
}

} // namespace thorne
