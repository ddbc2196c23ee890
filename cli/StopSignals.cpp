/*
 * The handler only stores the signal's number, which stopSignal() hands back.
 */
#include "cli/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace thorne::cli
{
namespace
{
volatile std::sig_atomic_t caught = 0;

void remember (int signal)
{
    caught = signal;
}
} // namespace

void catchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = remember;
    // SA_RESETHAND drops the handler after one delivery; SA_RESTART spares interrupted reads and
    // writes an EINTR failure.
    action.sa_flags = (int) (SA_RESETHAND | SA_RESTART);
    sigemptyset (&action.sa_mask);

    for (const auto signal : { SIGINT, SIGTERM })
        sigaction (signal, &action, nullptr);
}

int stopSignal() noexcept
{
    return caught;
}

} // namespace thorne::cli
