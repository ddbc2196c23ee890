/*
 * Works out the content root from a program's arguments, or from the system's shared folder when
 * they name none, and builds the preset and clicks folders below it. The scan of the arguments
 * only collects the text typed; the checks after it run once, on the last folder named, and a
 * failed one returns the installed root with its message. The folder functions take whatever root
 * they are handed.
 */
#include "batch/ContentFolders.h"

#include "files/platform/PathSyntax.h"
#include "files/platform/Platform.h"
#include "translation/Messages.h"

#include <cstring>
#include <optional>

namespace thorne::content
{
namespace
{
// The plug-ins' vendor's folder below the system's shared one.
constexpr auto vendorFolder = "Halvorn";

constexpr auto optionName = "--content-root";
constexpr auto optionWithItsFolder = "--content-root="; // the option and its folder in one argument

// The two plug-ins spell their folders differently: "Presets" for Thorne 1, "presets" for Thorne 2.
juce::File thorne1Folder (const juce::File& root)
{
    return root.getChildFile ("Thorne - Pellowin");
}
juce::File thorne2Folder (const juce::File& root)
{
    return root.getChildFile ("Thorne2");
}
} // namespace

juce::File defaultRoot()
{
    return platform::sharedContentFolder().getChildFile (vendorFolder);
}

juce::String defaultRootAsNamed()
{
    return platform::sharedContentFolderAsNamed() + juce::File::getSeparatorString() + vendorFolder;
}

int contentRootOptionLength (const juce::StringArray& arguments, int index)
{
    const auto& argument = arguments[index];

    if (argument.startsWith (optionWithItsFolder))
        return 1;

    if (argument != optionName)
        return 0;

    // With --content-root as the last argument there is no folder to take, so the length is 1,
    // which the caller reads as an empty folder.
    return index + 1 < arguments.size() ? 2 : 1;
}

ContentRootArgument contentRootFromArguments (const juce::StringArray& arguments,
                                              const juce::File& workingFolder)
{
    // Holds nothing when the option is absent, and an empty string when it came without a folder;
    // only the second is a problem to report.
    std::optional<juce::String> typed;

    for (int i = 0; i < arguments.size() && arguments[i] != "--";)
    {
        const auto length = contentRootOptionLength (arguments, i);

        if (length == 0)
        {
            ++i;
            continue;
        }

        // For --content-root=/a --content-root b, the first step keeps /a (length 1) and the
        // second replaces it with b (length 2).
        typed = arguments[i].startsWith (optionWithItsFolder)
                        ? arguments[i].substring ((int) std::strlen (optionWithItsFolder))
                        : (length == 2 ? arguments[i + 1] : juce::String());
        // Steps over the folder as well, so that its text is not read as an option.
        i += length;
    }

    if (! typed)
        return { defaultRoot(), false, {} };

    if (typed->isEmpty())
        return { defaultRoot(), true, messages::optionNeedsFolder (optionName) };

    const auto root = platform::folderFromTypedPath (*typed, workingFolder);

    if (! root)
        return { defaultRoot(), true, messages::folderRefused (optionName, messages::namesADevice (*typed)) };

    if (! platform::isFolderAt (*root))
        return { defaultRoot(), true,
                 platform::isAnythingAt (*root) ? messages::notAFolder (optionName, *root)
                                                : messages::noSuchFolder (optionName, *root) };

    return { *root, true, {} };
}

juce::File thorne1PresetDir (const juce::File& root)
{
    const auto presets = thorne1Folder (root).getChildFile ("Presets");
    return platform::isAnythingAt (presets) ? presets : root;
}

juce::File thorne2PresetDir (const juce::File& root)
{
    return thorne2Folder (root).getChildFile ("presets");
}

juce::File thorne1ClicksDir (const juce::File& root)
{
    return thorne1Folder (root).getChildFile ("Clicks");
}

juce::File thorne2ClicksDir (const juce::File& root)
{
    return thorne2Folder (root).getChildFile ("Clicks");
}

} // namespace thorne::content

namespace thorne
{

ConversionSettings conversionSettingsFor (const juce::File& contentRoot)
{
    // Filled by position, Thorne 1's folder first: both are of the same type, so swapping them
    // would still compile.
    return { { content::thorne1ClicksDir (contentRoot), content::thorne2ClicksDir (contentRoot) } };
}

} // namespace thorne
