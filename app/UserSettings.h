#pragma once

#include "files/Outcome.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

/** Where the window keeps what it remembers between runs: the user's own settings file, in the system's
    usual place for it ($XDG_CONFIG_HOME, by default ~/.config, on Linux; %APPDATA% on Windows;
    ~/Library/Application Support on macOS), in a folder named for the program. */
juce::File userSettingsFile (const juce::String& applicationName);

/** The settings kept in a file, in JUCE's XML form of a PropertiesFile, written again whole at each
    change. Read in one pass (JUCE's own reading takes time that grows with the square of the entries),
    and written in place of the file the name leads to, so that a settings file that is a link stays
    one. */
class UserSettings final : public juce::PropertySet
{
public:
    /** The settings the file holds (none when nothing is there yet), or why it is left alone: it cannot
        be read, is no settings file, or is larger than any settings file of the program's. */
    struct [[nodiscard]] Reading
    {
        std::unique_ptr<UserSettings> settings;
        juce::String whyIgnored;
    };

    static Reading readFrom (const juce::File& file);

    /** Larger than the program's few settings could ever make the file. */
    static constexpr uint64_t largestFile = 1 << 20;

private:
    explicit UserSettings (const juce::File& file);

    /** Writes every setting into the file. */
    thorne::Outcome save();

    void propertyChanged() override;

    juce::File file;

    JUCE_DECLARE_NON_COPYABLE (UserSettings)
};
