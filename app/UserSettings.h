#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Where the window keeps what it remembers between runs: the user's own settings file, in the system's
    usual place for it ($XDG_CONFIG_HOME, by default ~/.config, on Linux; %APPDATA% on Windows;
    ~/Library/Application Support on macOS), in a folder named for the program. */
juce::PropertiesFile::Options userSettingsOptions (const juce::String& applicationName);
