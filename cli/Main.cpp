// thorne-preset-convert: the batch conversion of the window, for scripts and machines without a display.

#include "batch/BatchSummary.h"
#include "batch/BatchThread.h"
#include "batch/ContentFolders.h"
#include "batch/PresetBatch.h"
#include "cli/CommandLine.h"
#include "cli/LogOutput.h"
#include "files/DestinationTree.h"
#include "files/platform/Platform.h"
#include "files/platform/Process.h"
#include "translation/Messages.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace
{
using thorne::cli::allConverted;
using thorne::cli::errorsLogged;
using thorne::cli::refused;

int fail (const juce::String& message)
{
    std::fprintf (stderr, "%s\n", thorne::messages::commandLineError (message).toRawUTF8());
    return refused;
}

void warn (const juce::String& message)
{
    std::fprintf (stderr, "%s\n", thorne::messages::commandLineWarning (message).toRawUTF8());
}

/** Why the system shows nothing at the folder argument, where it says more than that no entry has
    its name: a link to nothing stands there, or the path cannot be looked up (a file on the way, a
    path past its limit); empty where it says no more. */
juce::String whyNothingIsSeenAt (const char* which, const juce::File& folder)
{
    if (thorne::platform::isLinkToNothingAt (folder))
        return thorne::messages::linkToNothing (which, folder);

    if (const auto why = thorne::platform::whyNothingAt (folder);
        ! thorne::platform::meansNoSuchEntry (why.reason()))
        return thorne::messages::folderNotReached (which, folder, why);

    return {};
}

/** Why a folder argument cannot be used, naming it; empty when it is an existing folder. */
juce::String problemWithFolder (const char* which, const juce::File& folder)
{
    if (thorne::platform::isFolderAt (folder))
        return {};

    if (thorne::platform::isAnythingAt (folder))
        return thorne::messages::notAFolder (which, folder);

    const auto why = whyNothingIsSeenAt (which, folder);
    return why.isNotEmpty() ? why : thorne::messages::noSuchFolder (which, folder);
}

/** Why the destination cannot be used, naming it: a folder that does not exist is made by the batch,
    as cp -r makes its own, when the folder above it exists. */
juce::String problemWithDestination (const juce::File& destination)
{
    if (thorne::canMakeFolder (destination))
        return {};

    if (! thorne::platform::isAnythingAt (destination))
    {
        const auto why = whyNothingIsSeenAt ("DESTINATION", destination);
        return why.isNotEmpty()
                       ? why
                       : thorne::messages::folderRefused (
                                 "DESTINATION", thorne::messages::destinationParentMissing (destination));
    }

    return problemWithFolder ("DESTINATION", destination);
}

/** Why the content folder cannot be used: the one given, or the installed one, which a machine
    without the plug-ins lacks. */
juce::String problemWithContentRoot (const thorne::cli::Request& request)
{
    if (request.contentRootGiven || thorne::platform::isFolderAt (request.contentRoot))
        return request.contentRootProblem;

    return thorne::messages::installedContentFolderMissing (request.contentRoot);
}

int convert (const thorne::cli::Request& request)
{
    // A mistyped SOURCE is the first thing to hear about, whatever the destination holds. A verify
    // pass makes no destination: it compares one that is there.
    const auto verifying = request.mode == thorne::BatchMode::verify;

    for (const auto& problem : { problemWithFolder ("SOURCE", request.source),
                                 verifying ? problemWithFolder ("DESTINATION", request.destination)
                                           : problemWithDestination (request.destination),
                                 problemWithContentRoot (request) })
        if (problem.isNotEmpty())
            return fail (problem);

    // Said once, before the first preset: otherwise each preset with a sample would say it alone.
    if (const auto clicks = thorne::content::thorne1ClicksDir (request.contentRoot);
        ! thorne::platform::isFolderAt (clicks))
        warn (thorne::messages::clicksFolderMissing (clicks));

    thorne::cli::LogOutput log (stdout, [] (const juce::String& problem) { fail (problem); });
    thorne::process::catchStopSignals();

    const auto report = thorne::convertPresetTree (
            request.source, request.destination, thorne::conversionSettingsFor (request.contentRoot),
            [&log] (const juce::String& text) { log.write (text); },
            [] { return thorne::process::stopSignal() != 0; }, {},
            request.continueStopped ? thorne::StoppedBatchRule::continueIt : thorne::StoppedBatchRule::refuse,
            request.mode);

    switch (report.outcome)
    {
        case thorne::BatchOutcome::destinationNotEmpty:
            return fail (thorne::messages::destinationNotEmpty());

        case thorne::BatchOutcome::destinationHoldsStoppedBatch:
            return fail (thorne::messages::stoppedBatchNeedsContinue());

        case thorne::BatchOutcome::destinationHeldByAnotherBatch:
            return fail (thorne::messages::destinationHeldByAnotherBatch());

        case thorne::BatchOutcome::destinationUnreadable:
            return fail (thorne::messages::destinationUnreadable (report.whyUnreadable));

        case thorne::BatchOutcome::folderMissing:
        {
            if (! report.whyDestinationNotMade)
                return fail (thorne::messages::folderRefused (
                        "DESTINATION", thorne::messages::destinationNotMade (request.destination,
                                                                             report.whyDestinationNotMade)));

            // One of them has gone since the first check.
            for (const auto& problem : { problemWithFolder ("SOURCE", request.source),
                                         problemWithDestination (request.destination) })
                if (problem.isNotEmpty())
                    return fail (problem);

            return fail (problemWithFolder ("DESTINATION", request.destination));
        }

        case thorne::BatchOutcome::notAFileAtDocumentPlace:
            return fail (thorne::messages::notAFileAtDocumentPlace (report.entryNotAFile));

        case thorne::BatchOutcome::nothingToVerify:
            return fail (thorne::messages::nothingToVerify (request.destination));

        case thorne::BatchOutcome::ran:
        case thorne::BatchOutcome::stopped:
            break;
    }

    log.write ("\n");
    auto summary = thorne::summaryOf (report, request.mode);

    if (report.presetsWithoutRoom > 0)
        summary = thorne::messages::summaryOfFullDestination (summary, true);

    std::fprintf (stderr, "%s\n", summary.toRawUTF8());

    // As a shell reports a process that a signal ended: 128 and the signal's number.
    if (report.outcome == thorne::BatchOutcome::stopped && ! report.stoppedByFailure())
        return 128 + thorne::process::stopSignal();

    // A dry run whose documents would not fit says so in its summary, and fails as a batch would.
    return report.errorsLogged() > 0 || log.failed() || report.destinationTooSmall ? errorsLogged
                                                                                   : allConverted;
}

/** The arguments as text; nothing, after saying which, when one is not valid UTF-8, since a name
    turned into other characters would name some other folder. */
std::optional<juce::StringArray> argumentsOf (int argc, char* argv[])
{
    juce::StringArray arguments;
    int number = 0;

    for (const auto& argument : thorne::process::argumentsOf (argc, argv))
    {
        ++number;

        if (! juce::CharPointer_UTF8::isValidString (argument.c_str(), (int) argument.size()))
        {
            fail (thorne::messages::argumentNotText (number));
            return std::nullopt;
        }

        arguments.add (juce::String::fromUTF8 (argument.c_str(), (int) argument.size()));
    }

    return arguments;
}
} // namespace

int main (int argc, char* argv[])
{
    // A reader that goes away (a closed pipe) must end the log, not the batch in the middle of a file.
    thorne::process::ignoreBrokenPipes();

    // The log is the same bytes on every system: line ends are "\n" alone.
    thorne::process::writeAsBinary (stdout);
    thorne::process::writeAsBinary (stderr);

    // Where the log goes through the C library's stream (Windows), it flushes each line itself;
    // buffered, a line goes out in one write. (A C library may leave an output that is not a file
    // unbuffered, writing each character on its own, as Windows' does for the console and the null
    // device.)
    std::setvbuf (stdout, nullptr, _IOFBF, 1 << 16);

    const auto arguments = argumentsOf (argc, argv);

    if (! arguments)
        return refused;

    const auto request = thorne::cli::parseArguments (*arguments, juce::File::getCurrentWorkingDirectory());

    if (! request)
        return fail (request.failure());

    thorne::cli::LogOutput out (stdout, [] (const juce::String& problem) { fail (problem); });

    switch (request->action)
    {
        case thorne::cli::Request::Action::showHelp:
            out.write (thorne::cli::usageText());
            return out.failed() ? errorsLogged : allConverted;

        case thorne::cli::Request::Action::showVersion:
            out.write (thorne::cli::versionText());
            return out.failed() ? errorsLogged : allConverted;

        case thorne::cli::Request::Action::convert:
            break;
    }

    const auto status = convert (*request);

    // A thread that a file system held up may wake while the program ends, and would find what it uses
    // torn down: the output is flushed and the program ends here, tearing nothing down.
    if (thorne::BatchThread::anyRunning())
    {
        std::fflush (nullptr);
        std::_Exit (status);
    }

    return status;
}
