#include "cli/CommandLine.h"

#include "batch/ContentFolders.h"
#include "files/platform/PathSyntax.h"
#include "translation/Messages.h"

namespace thorne::cli
{
namespace
{
/** The typed folder as the system reads it; for a path the converter cannot use as a folder, the error
    naming the argument. */
Parsed<juce::File> folderFrom (const char* which, const juce::String& typed, const juce::File& workingFolder)
{
    if (const auto folder = platform::folderFromTypedPath (typed, workingFolder))
        return *folder;

    return messages::folderRefused (which, messages::namesADevice (typed));
}
} // namespace

Parsed<Request> parseArguments (const juce::StringArray& arguments, const juce::File& workingFolder)
{
    Request request;
    const auto content = content::contentRootFromArguments (arguments, workingFolder);
    request.contentRoot = content.root;
    request.contentRootGiven = content.named;
    request.contentRootProblem = content.problem;
    juce::StringArray folders;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        if (argument == "--help")
            return Request { Request::Action::showHelp, {}, false, {}, {}, {} };

        if (argument == "--version")
            return Request { Request::Action::showVersion, {}, false, {}, {}, {} };

        // Read above, as the window reads it: here only passed over, with its folder.
        if (const auto length = content::contentRootOptionLength (arguments, i); length > 0)
        {
            i += length - 1;
            continue;
        }

        if (argument == "--continue")
        {
            request.continueStopped = true;
            continue;
        }

        if (argument == "--verify" || argument == "--dry-run")
        {
            const auto mode = argument == "--verify" ? BatchMode::verify : BatchMode::dryRun;

            // Each writes nothing in its own way: one batch cannot do both.
            if (request.mode != BatchMode::convert && request.mode != mode)
                return messages::optionsExclusive ("--verify", "--dry-run");

            request.mode = mode;
            continue;
        }

        // "--" ends the options, so folders whose names begin with a dash can be given.
        if (argument == "--")
        {
            for (++i; i < arguments.size(); ++i)
                folders.add (arguments[i]);
            break;
        }

        if (argument.startsWith ("-") && argument != "-")
            return messages::unknownOption (argument);

        folders.add (argument);
    }

    if (folders.size() != 2 || folders[0].isEmpty() || folders[1].isEmpty())
        return messages::expectedSourceAndDestination();

    const auto source = folderFrom ("SOURCE", folders[0], workingFolder);

    if (! source)
        return source.failure();

    const auto destination = folderFrom ("DESTINATION", folders[1], workingFolder);

    if (! destination)
        return destination.failure();

    request.source = *source;
    request.destination = *destination;
    return request;
}

namespace
{
/** The meanings as --help lists them: each under its statuses' column, wrapped with a hanging indent,
    so that a manual page made from the text keeps each meaning in one paragraph. */
juce::String exitStatusText()
{
    constexpr int width = 100, column = 12;
    juce::String text;

    for (const auto& [statuses, meaning] : messages::exitStatusMeanings())
    {
        auto line = ("  " + juce::String (statuses)).paddedRight (' ', column);
        auto lineLength = column;

        for (const auto& word : juce::StringArray::fromTokens (meaning, " ", {}))
        {
            if (lineLength > column && lineLength + 1 + word.length() > width)
            {
                text << line.trimEnd() << "\n";
                line = juce::String::repeatedString (" ", column);
                lineLength = column;
            }

            line << (lineLength > column ? " " : "") << word;
            lineLength += (lineLength > column ? 1 : 0) + word.length();
        }

        text << line << "\n";
    }

    return text;
}
} // namespace

juce::String usageText()
{
    return messages::commandLineHelp (content::defaultRootAsNamed(), exitStatusText());
}

juce::String versionText()
{
    return messages::commandLineVersion (THORNE_VERSION, THORNE_COPYRIGHT);
}

} // namespace thorne::cli
