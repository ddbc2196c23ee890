/*
 * Stores folders as full paths in a property set, under one key for each Which, and checks them
 * again when they are read. The set is held by reference, so it must outlive this object.
 */
#include "panel/RememberedFolders.h"

#include "files/platform/Platform.h"

namespace
{
// The keys are what earlier runs saved under; changing one loses the folder kept there.
const char* keyOf (RememberedFolders::Which which)
{
    switch (which)
    {
        case RememberedFolders::Which::source:
            return "sourceFolder";
        case RememberedFolders::Which::destination:
            return "destinationFolder";
        case RememberedFolders::Which::contentFolder:
            return "contentFolder";
    }

    return "";
}
} // namespace

RememberedFolders::RememberedFolders (juce::PropertySet& settingsFile)
    : settings (settingsFile)
{
}

juce::File RememberedFolders::folder (Which which) const
{
    // Only an absolute path: one relative to whatever folder the program is started in names nothing.
    const auto path = settings.getValue (keyOf (which));

    // A key that was never set reads as an empty text, which is not absolute either, so it ends
    // here too.
    if (! juce::File::isAbsolutePath (path))
        return {};

    const juce::File remembered (path);
    return thorne::platform::isFolderAt (remembered) ? remembered : juce::File();
}

void RememberedFolders::remember (Which which, const juce::File& folder, const juce::File& defaultFolder)
{
    if (folder == defaultFolder)
        settings.removeValue (keyOf (which));
    else if (folder != juce::File())
        settings.setValue (keyOf (which), folder.getFullPathName());
}
