#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace thorne::platform
{

/** A thread whose stack is of the size asked, where a std::thread takes the system's default for a
    thread (8 MiB on Linux, as ulimit -s gives it; 512 KiB on macOS; on Windows the program's own
    reserve, 2 MiB for MinGW's programs). Joined or detached before it is destroyed, as a std::thread
    is; a thread still joinable when destroyed ends the program. */
class ThreadWithStack
{
public:
    ThreadWithStack() noexcept;
    ~ThreadWithStack();
    ThreadWithStack (ThreadWithStack&&) noexcept;
    ThreadWithStack& operator= (ThreadWithStack&&) noexcept;

    /** Starts the work on a thread of its own with a stack of at least stackBytes; throws
        ThreadNotStarted with the system's reason when the system refuses the thread. */
    static ThreadWithStack start (size_t stackBytes, std::function<void()> work);

    bool joinable() const noexcept { return running != nullptr; }
    void join();
    void detach();

private:
    struct Running;
    std::unique_ptr<Running> running;
};

} // namespace thorne::platform
