#include "translation/BackgroundWriteback.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace thorne
{
namespace
{
// Each waiting document holds a descriptor; a batch must not run out of them.
constexpr size_t mostWaiting = 64;

// How much written data may wait in the disk's own cache before it is asked to empty it.
constexpr uint64_t flushEvery = 8u << 20;

uint64_t sizeOf (int fd)
{
    struct stat info;
    return fstat (fd, &info) == 0 && info.st_size > 0 ? (uint64_t) info.st_size : 0;
}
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

        writeOut (fd);
        ::close (fd);
        guard.lock();
    }
}

void BackgroundWriteback::writeOut (int fd)
{
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range (fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif

    // A disk with a write cache (most virtual ones) takes the data at once but makes it lasting only
    // when flushed, and a flush costs about as long as the data took to write. Flushing as the batch
    // goes spreads that over the batch, instead of leaving all of it to the final sync. Syncing this
    // one file flushes the whole cache, so it also empties what the documents before it left there.
    unflushed += sizeOf (fd);

    if (unflushed >= flushEvery)
    {
        ::fdatasync (fd);
        unflushed = 0;
    }
}

} // namespace thorne
