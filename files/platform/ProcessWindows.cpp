// The process's calls on Windows.

#include "files/platform/Process.h"
#include "files/platform/Utf16Text.h"

#include <windows.h>

#include <csignal>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <shellapi.h>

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

std::vector<std::string> argumentsOf (int, char*[])
{
    // argv holds the arguments in the ANSI code page, which cannot hold every name. One holding an
    // unpaired surrogate comes out as no valid UTF-8, and is refused as such.
    int count = 0;
    std::unique_ptr<LPWSTR, decltype (&LocalFree)> wideArguments (
            CommandLineToArgvW (GetCommandLineW(), &count), &LocalFree);
    std::vector<std::string> arguments;

    for (int i = 1; wideArguments != nullptr && i < count; ++i)
        arguments.push_back (platform::utf8Of (wideArguments.get()[i], wcslen (wideArguments.get()[i])));

    return arguments;
}

void writeAsBinary (std::FILE* stream)
{
    _setmode (_fileno (stream), _O_BINARY);
}

OutputResult writeOutput (std::FILE* stream, const char* data, size_t size)
{
    // Windows cannot wait for a pipe's reader with a time-out; the write waits as long as it must.
    return std::fwrite (data, 1, size, stream) == size && std::fflush (stream) == 0 ? OutputResult::written
                                                                                    : OutputResult::failed;
}

void ignoreBrokenPipes()
{
    // Writing into a closed pipe fails on Windows; it raises no signal.
}

void catchStopSignals()
{
    // Windows resets a signal to its default before the handler runs, so a second one ends the process.
    // A signal ignored when the program started stays ignored.
    for (const auto signal : { SIGINT, SIGBREAK, SIGTERM })
        if (std::signal (signal, rememberStopSignal) == SIG_IGN)
            std::signal (signal, SIG_IGN);
}

int stopSignal() noexcept
{
    return caughtStopSignal;
}

} // namespace thorne::process
