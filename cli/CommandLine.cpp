#include "cli/CommandLine.h"

#include "batch/ContentFolders.h"
#include "files/platform/PathSyntax.h"
#include "translation/Messages.h"

namespace thorne::cli
{
namespace
{
/** The typed folder as the system reads it; nothing, with the error naming the argument, for a path the
    converter cannot use as a folder. */
std::optional<juce::File> folderFrom (const char* which, const juce::String& typed,
                                      const juce::File& workingFolder, juce::String& error)
{
    const auto folder = platform::folderFromTypedPath (typed, workingFolder);

    if (! folder)
        error = messages::folderRefused (which, messages::namesADevice (typed));

    return folder;
}
} // namespace

std::optional<Request> parseArguments (const juce::StringArray& arguments, const juce::File& workingFolder,
                                       juce::String& error)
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

        // "--" ends the options, so folders whose names begin with a dash can be given.
        if (argument == "--")
        {
            for (++i; i < arguments.size(); ++i)
                folders.add (arguments[i]);
            break;
        }

        if (argument.startsWith ("-") && argument != "-")
        {
            error = messages::unknownOption (argument);
            return std::nullopt;
        }

        folders.add (argument);
    }

    if (folders.size() != 2 || folders[0].isEmpty() || folders[1].isEmpty())
    {
        error = messages::expectedSourceAndDestination();
        return std::nullopt;
    }

    const auto source = folderFrom ("SOURCE", folders[0], workingFolder, error);
    const auto destination =
            source ? folderFrom ("DESTINATION", folders[1], workingFolder, error) : std::nullopt;

    if (! destination)
        return std::nullopt;

    request.source = *source;
    request.destination = *destination;
    return request;
}

const std::vector<ExitStatusMeaning>& exitStatusMeanings()
{
    static const std::vector<ExitStatusMeaning> meanings {
        { "0", "every preset converted and every click sample found (a substitute counts as found)" },
        { "1", "the log holds an \"ERROR : \" line, or the log could not be written in full" },
        { "2",
          "a usage error; a SOURCE or --content-root that is not an existing folder; a DESTINATION "
          "that is neither an existing folder nor a new one in an existing folder; an argument that is "
          "not valid UTF-8 (on Windows, not valid UTF-16); or a DESTINATION that is not empty or cannot be "
          "read. Nothing was written" },
        { "130, 143",
          "stopped by SIGINT or SIGTERM: the documents in hand were finished and what was written "
          "is synced, no \"done.\" is logged, and the summary says how far it got; a second "
          "signal ends it at once. A signal ignored when the program started stays ignored" },
    };
    return meanings;
}

namespace
{
/** The meanings as --help lists them: each under its statuses' column, wrapped with a hanging indent,
    so that a manual page made from the text keeps each meaning in one paragraph. */
juce::String exitStatusText()
{
    constexpr int width = 100, column = 12;
    juce::String text;

    for (const auto& [statuses, meaning] : exitStatusMeanings())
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
    return "Usage: thorne-preset-convert [--content-root DIR] SOURCE DESTINATION\n"
           "  or:  thorne-preset-convert --help | --version\n"
           "\n"
           "Converts every Thorne 1 preset below SOURCE into a Thorne 2 preset at the same relative path\n"
           "below DESTINATION, which must hold no visible entry; a DESTINATION that does not exist is\n"
           "made, in a folder that does. The files are the ones the ThornePresetConverter window writes.\n"
           "\n"
           "Options:\n"
           "  --content-root DIR  the folder that stands for \"" +
           content::defaultRootAsNamed() +
           "\":\n"
           "                      click samples are read from DIR/Thorne - Pellowin/Clicks and recorded\n"
           "                      under DIR/Thorne2/Clicks (also --content-root=DIR); without it, the\n"
           "                      plug-ins' installed content folder must exist\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "\n"
           "The log goes to standard output as the batch runs; a summary line goes to standard error.\n"
           "\n"
           "Exit status:\n" +
           exitStatusText();
}

juce::String versionText()
{
    return "thorne-preset-convert " THORNE_VERSION "\n" THORNE_COPYRIGHT "\n"
           "License GPLv3: GNU GPL version 3 <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

} // namespace thorne::cli
