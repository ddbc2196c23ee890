#include "app/UserSettings.h"

namespace
{
#if JUCE_LINUX || JUCE_BSD
/** The freedesktop configuration folder: $XDG_CONFIG_HOME when it is an absolute path, otherwise the
    one JUCE names (~/.config). JUCE's own default for a settings file is a dot-folder in the home
    folder, which the desktops have moved away from. */
juce::File configurationFolder()
{
    const auto named = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

    if (juce::File::isAbsolutePath (named))
        return juce::File (named);

    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}
#endif
} // namespace

juce::PropertiesFile::Options userSettingsOptions (const juce::String& applicationName)
{
    juce::PropertiesFile::Options options;
    options.applicationName = applicationName;
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
    options.storageFormat = juce::PropertiesFile::storeAsXML;

    // Written at each change: a program that ends for a batch's held-up thread saves nothing at its end.
    options.millisecondsBeforeSaving = 0;

#if JUCE_LINUX || JUCE_BSD
    options.folderName = configurationFolder().getChildFile (applicationName).getFullPathName();
#else
    options.folderName = applicationName;
#endif

    return options;
}
