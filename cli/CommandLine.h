#pragma once

#include <juce_core/juce_core.h>

#include <optional>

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
    juce::File source;
    juce::File destination;
};

/** Parses the arguments after the program name; relative paths are taken from the working folder, and
    "~" is a plain character in them. Returns nothing and sets the error text for a usage error. */
std::optional<Request> parseArguments (const juce::StringArray& arguments, const juce::File& workingFolder,
                                       juce::String& error);

/** The text --help prints. */
juce::String usageText();

} // namespace thorne::cli
