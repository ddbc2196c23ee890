#include "cli/LogOutput.h"

#include "files/platform/Process.h"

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

    errno = 0;
    const auto result = process::writeOutput (stream, text.toRawUTF8(), text.getNumBytesAsUTF8());

    if (result == process::OutputResult::written)
        return;

    // A log given up for a stop is not a failure to report: the batch is ending, as asked.
    lost = true;

    if (result == process::OutputResult::failed)
        reportProblem (juce::String ("could not write the log: ") +
                       (errno != 0 ? std::strerror (errno) : "write error"));
}

} // namespace thorne::cli
