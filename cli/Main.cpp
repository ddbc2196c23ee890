// thorne-preset-convert: the batch conversion of the window, for scripts and machines without a display.

#include "batch/ContentFolders.h"
#include "batch/PresetBatch.h"
#include "cli/CommandLine.h"
#include "translation/Messages.h"

#include <cstdio>

namespace
{
constexpr const char* programName = "thorne-preset-convert";

enum ExitStatus
{
    allConverted = 0,
    errorsLogged = 1,
    refused = 2
};

int fail (const juce::String& message)
{
    std::fprintf (stderr, "%s: %s\n", programName, message.toRawUTF8());
    return refused;
}

void write (std::FILE* stream, const juce::String& text)
{
    std::fwrite (text.toRawUTF8(), 1, text.getNumBytesAsUTF8(), stream);
    std::fflush (stream);
}

int convert (const thorne::cli::Request& request)
{
    // A mistyped SOURCE is the first thing to hear about, whatever the destination holds.
    if (! request.source.exists())
        return fail ("no such folder: " + request.source.getFullPathName());

    const auto report = thorne::convertPresetTree (request.source, request.destination,
                                                   thorne::conversionSettingsFor (request.contentRoot),
                                                   [] (const juce::String& text) { write (stdout, text); });

    switch (report.outcome)
    {
        case thorne::BatchOutcome::destinationNotEmpty:
            return fail (thorne::messages::destinationNotEmpty());

        case thorne::BatchOutcome::folderMissing:
            return fail ("no such folder: " +
                         (request.source.exists() ? request.destination : request.source).getFullPathName());

        case thorne::BatchOutcome::ran:
            break;
    }

    write (stdout, "\n");
    write (stderr, juce::String (report.presetsConverted) + " presets converted, " +
                           juce::String (report.presetsFailed) + " failed, " +
                           juce::String (report.samplesSubstituted) + " samples substituted, " +
                           juce::String (report.samplesMissing) + " samples missing\n");

    return report.errorsLogged() > 0 ? errorsLogged : allConverted;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    juce::String error;
    const auto request =
            thorne::cli::parseArguments (arguments, juce::File::getCurrentWorkingDirectory(), error);

    if (! request)
        return fail (error);

    switch (request->action)
    {
        case thorne::cli::Request::Action::showHelp:
            write (stdout, thorne::cli::usageText());
            return allConverted;

        case thorne::cli::Request::Action::showVersion:
            write (stdout, juce::String (programName) + " " + THORNE_VERSION + "\n");
            return allConverted;

        case thorne::cli::Request::Action::convert:
            break;
    }

    return convert (*request);
}
