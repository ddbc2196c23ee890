#include "cli/CommandLine.h"

#include "batch/ContentFolders.h"
#include "files/platform/PathSyntax.h"

namespace thorne::cli
{
namespace
{
/** The typed folder as the system reads it; nothing, with the error naming the argument, for a path the
    converter cannot use as a folder. */
std::optional<juce::File> folderFrom (const char* which, const juce::String& typed,
                                      const juce::File& workingFolder, juce::String& error)
{
    juce::String refusal;
    const auto folder = platform::folderFromTypedPath (typed, workingFolder, refusal);

    if (! folder)
        error = juce::String (which) + ": " + refusal;

    return folder;
}
} // namespace

std::optional<Request> parseArguments (const juce::StringArray& arguments, const juce::File& workingFolder,
                                       juce::String& error)
{
    Request request;
    request.contentRoot = content::defaultRoot();
    juce::StringArray folders;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        if (argument == "--help")
            return Request { Request::Action::showHelp, {}, {}, {} };

        if (argument == "--version")
            return Request { Request::Action::showVersion, {}, {}, {} };

        if (argument == "--content-root")
        {
            if (++i >= arguments.size() || arguments[i].isEmpty())
            {
                error = "--content-root needs a folder";
                return std::nullopt;
            }

            const auto root = folderFrom ("--content-root", arguments[i], workingFolder, error);

            if (! root)
                return std::nullopt;

            request.contentRoot = *root;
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
            error = "unknown option " + argument.quoted();
            return std::nullopt;
        }

        folders.add (argument);
    }

    if (folders.size() != 2 || folders[0].isEmpty() || folders[1].isEmpty())
    {
        error = "expected a SOURCE and a DESTINATION folder (see --help)";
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

juce::String usageText()
{
    return "Usage: thorne-preset-convert [--content-root DIR] SOURCE DESTINATION\n"
           "  or:  thorne-preset-convert --help | --version\n"
           "\n"
           "Converts every Thorne 1 preset below SOURCE into a Thorne 2 preset at the same relative path\n"
           "below DESTINATION, which must hold no visible entry. The files are the ones the\n"
           "ThornePresetConverter window writes.\n"
           "\n"
           "Options:\n"
           "  --content-root DIR  the folder that stands for \"/Library/Application Support/Halvorn\":\n"
           "                      click samples are read from DIR/Thorne - Pellowin/Clicks and recorded\n"
           "                      under DIR/Thorne2/Clicks\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "\n"
           "The log goes to standard output as the batch runs; a summary line goes to standard error.\n"
           "\n"
           "Exit status:\n"
           "  0  every preset converted and every click sample found (a substitute counts as found)\n"
           "  1  the log holds an \"ERROR : \" line, or the log could not be written in full\n"
           "  2  a usage error, a SOURCE, DESTINATION or --content-root that is not an existing\n"
           "     folder, or a DESTINATION that is not empty or cannot be read; nothing was written\n"
           "  130, 143  stopped by SIGINT or SIGTERM: the document in hand was finished and what was\n"
           "     written is synced; the summary says how far it got\n";
}

} // namespace thorne::cli
