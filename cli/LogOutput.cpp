/*
 * Sends each text to the stream as UTF-8 and latches the first failure, after which writes return
 * at once.
 */
#include "cli/LogOutput.h"

#include <cerrno>
#include <cstring>

namespace thorne::cli
{

LogOutput::LogOutput (std::FILE* output, ProblemReport report)
    : stream (output)
    , reportProblem (std::move (report))
{
}

void LogOutput::write (const juce::String& text)
{
    if (lost)
        return;

    // Cleared first: a failed write need not set errno, and a stale value would name the wrong
    // cause.
    errno = 0;
    const auto size = text.getNumBytesAsUTF8();
    const auto written = std::fwrite (text.toRawUTF8(), 1, size, stream) == size && std::fflush (stream) == 0;

    if (! written)
    {
        lost = true;
        reportProblem (juce::String ("could not write the log: ") +
                       (errno != 0 ? std::strerror (errno) : "write error"));
    }
}

} // namespace thorne::cli
