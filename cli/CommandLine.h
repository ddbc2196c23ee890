#pragma once

#include "batch/PresetBatch.h"
#include "files/Outcome.h"

#include <juce_core/juce_core.h>

namespace thorne::cli
{

/** What the command line asks for. */
struct Request
{
    enum class Action
    {
        convert,
        showHelp,
        showVersion
    };

    Action action = Action::convert;
    juce::File contentRoot;
    bool contentRootGiven = false; // by --content-root, rather than the installed folder
    juce::File source;
    juce::File destination;
    juce::String contentRootProblem;     // why the folder --content-root names cannot be used, if it cannot
    bool continueStopped = false;        // --continue: a destination holding a stopped batch of the source is
                                         // continued
    BatchMode mode = BatchMode::convert; // --verify compares the documents there with the source's;
                                         // --dry-run writes nothing, and tells what a batch would
};

/** What an argument list gives, or the text of its usage error. */
template <typename T>
using Parsed = Expected<T, juce::String>;

/** Parses the arguments after the program name; relative paths are taken from the working folder, and
    "~" is a plain character in them. The request, or the text of a usage error. */
Parsed<Request> parseArguments (const juce::StringArray& arguments, const juce::File& workingFolder);

/** The text --help prints (messages::commandLineHelp, with the exit statuses laid out in a list); the
    manual page is made from it. */
juce::String usageText();

/** The text --version prints: the version, the copyright and the licence (messages::commandLineVersion). */
juce::String versionText();

/** The program's exit statuses. What each says is messages::exitStatusMeanings(), which --help lists and
    the README's table of exit statuses gives in the same words. */
enum ExitStatus
{
    allConverted = 0,
    errorsLogged = 1,
    refused = 2
};

} // namespace thorne::cli
