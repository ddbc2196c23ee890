#include "cli/LogOutput.h"

#include "files/platform/Process.h"
#include "translation/Messages.h"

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
        reportProblem (messages::logNotWritten (
                errno != 0 ? juce::String (juce::CharPointer_UTF8 (std::strerror (errno))) : juce::String()));
}

} // namespace thorne::cli
