// The process's calls on every POSIX system.

#include "files/platform/Process.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace thorne::process
{
namespace
{
volatile std::sig_atomic_t caughtStopSignal = 0;

void rememberStopSignal (int signal)
{
    caughtStopSignal = signal;
}

// How long a write waits for a reader before it looks at the stop signal again: well within the
// second a stop may take, since the signal need not reach the thread that waits.
constexpr int waitForReaderMs = 100;
} // namespace

std::vector<std::string> argumentsOf (int argc, char* argv[])
{
    return { argv + std::min (argc, 1), argv + argc };
}

void writeAsBinary (std::FILE*) {}

OutputResult writeOutput (std::FILE* stream, const char* data, size_t size)
{
    const auto output = fileno (stream);

    while (size > 0)
    {
        pollfd ready { output, POLLOUT, 0 };
        const auto polled = ::poll (&ready, 1, waitForReaderMs);

        if (polled < 0 && errno != EINTR)
            return OutputResult::failed;

        if (polled <= 0)
        {
            if (caughtStopSignal != 0)
                return OutputResult::stopped;

            continue;
        }

        // A pipe that has room takes this much without waiting; a longer write could wait again.
        const auto written = ::write (output, data, std::min (size, (size_t) PIPE_BUF));

        if (written < 0)
        {
            if (errno == EINTR || errno == EAGAIN)
                continue;

            return OutputResult::failed;
        }

        data += written;
        size -= (size_t) written;
    }

    return OutputResult::written;
}

void ignoreBrokenPipes()
{
    std::signal (SIGPIPE, SIG_IGN);
}

void catchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = rememberStopSignal;
    action.sa_flags = (int) (SA_RESETHAND | SA_RESTART);
    sigemptyset (&action.sa_mask);

    // A signal ignored when the program started stays ignored, as a shell's background job or nohup
    // asks.
    for (const auto signal : { SIGINT, SIGTERM })
        if (struct sigaction before;
            sigaction (signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction (signal, &action, nullptr);
}

int stopSignal() noexcept
{
    return caughtStopSignal;
}

} // namespace thorne::process
