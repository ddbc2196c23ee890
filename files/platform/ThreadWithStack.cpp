// Threads with a stack of a given size, through POSIX threads: the system's own on Linux, macOS and the
// BSDs, and MinGW's winpthreads on Windows, which std::thread is built on there too.

#include "files/platform/ThreadWithStack.h"

#include "files/ThreadStart.h"

#include <pthread.h>

#include <algorithm>
#include <exception>
#include <limits.h>
#include <system_error>

namespace thorne::platform
{

struct ThreadWithStack::Running
{
    pthread_t thread;
};

namespace
{
void* runWork (void* work) noexcept
{
    // Escaping the thread, an exception ends the program, as it does from a std::thread.
    const std::unique_ptr<std::function<void()>> owned (static_cast<std::function<void()>*> (work));
    (*owned)();
    return nullptr;
}

[[noreturn]] void refused (int error)
{
    throw ThreadNotStarted { Outcome::failed (
            systemErrorOf (std::error_code (error, std::generic_category()))) };
}

/** The size rounded up to whole pages of 64 KiB, as every system takes it (macOS only in whole pages),
    and to no less than the smallest stack the system allows. */
size_t stackSizeFor (size_t bytes) noexcept
{
    constexpr size_t page = 64 * 1024;
    bytes = (bytes + page - 1) / page * page;
#ifdef PTHREAD_STACK_MIN
    bytes = std::max (bytes, (size_t) PTHREAD_STACK_MIN);
#endif
    return bytes;
}
} // namespace

ThreadWithStack::ThreadWithStack() noexcept = default;
ThreadWithStack::ThreadWithStack (ThreadWithStack&&) noexcept = default;

ThreadWithStack& ThreadWithStack::operator= (ThreadWithStack&& other) noexcept
{
    if (joinable())
        std::terminate();

    running = std::move (other.running);
    return *this;
}

ThreadWithStack::~ThreadWithStack()
{
    if (joinable())
        std::terminate();
}

ThreadWithStack ThreadWithStack::start (size_t stackBytes, std::function<void()> work)
{
    auto owned = std::make_unique<std::function<void()>> (std::move (work));
    auto started = std::make_unique<Running>();
    pthread_attr_t attributes;

    if (const auto error = pthread_attr_init (&attributes); error != 0)
        refused (error);

    auto error = pthread_attr_setstacksize (&attributes, stackSizeFor (stackBytes));

    if (error == 0)
        error = pthread_create (&started->thread, &attributes, runWork, owned.get());

    pthread_attr_destroy (&attributes);

    if (error != 0)
        refused (error);

    owned.release(); // the thread's own now
    ThreadWithStack thread;
    thread.running = std::move (started);
    return thread;
}

void ThreadWithStack::join()
{
    if (running != nullptr)
        pthread_join (running->thread, nullptr);

    running.reset();
}

void ThreadWithStack::detach()
{
    if (running != nullptr)
        pthread_detach (running->thread);

    running.reset();
}

} // namespace thorne::platform
