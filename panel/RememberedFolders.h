#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The folders the window was last left at (the source, the destination and the plug-ins' content
    folder), kept in the user's settings file between runs. */
class RememberedFolders
{
public:
    enum class Which
    {
        source,
        destination,
        contentFolder
    };

    explicit RememberedFolders (juce::PropertySet& settings);

    /** The folder last remembered, while it still is one; nothing when none was, or it has gone since. */
    juce::File folder (Which which) const;

    /** Keeps the folder for the next run. The default is not kept, and forgets what was: a picker left
        at its default follows the default, which may be another folder by the next run (a plug-in
        installed meanwhile); an empty picker keeps the last folder. */
    void remember (Which which, const juce::File& folder, const juce::File& defaultFolder);

private:
    juce::PropertySet& settings;

    JUCE_DECLARE_NON_COPYABLE (RememberedFolders)
};
