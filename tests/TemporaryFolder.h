#pragma once

#include <juce_core/juce_core.h>

/** A path below a folder: folder / "Sub/A.preset". */
inline juce::File operator/ (const juce::File& folder, const juce::String& relativePath)
{
    return folder.getChildFile (relativePath);
}

/** A fresh folder below the system's temporary folder, deleted with everything in it at the end. */
class TemporaryFolder
{
public:
    TemporaryFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("thorne-test", {}, false))
    {
        folder.createDirectory();
    }

    ~TemporaryFolder() { folder.deleteRecursively (false); }

    const juce::File& get() const noexcept { return folder; }
    juce::File operator/ (const juce::String& relativePath) const
    {
        return folder.getChildFile (relativePath);
    }

private:
    juce::File folder;
};
