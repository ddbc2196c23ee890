// The process's calls on every POSIX system.

#include "files/platform/Process.h"

#include <algorithm>
#include <csignal>

namespace thorne::process
{
namespace
{
volatile std::sig_atomic_t caughtStopSignal = 0;

void rememberStopSignal (int signal)
{
    caughtStopSignal = signal;
}
} // namespace

std::vector<std::string> argumentsOf (int argc, char* argv[])
{
    return { argv + std::min (argc, 1), argv + argc };
}

void writeAsBinary (std::FILE*) {}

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
