#include "batch/ContentFolders.h"

#include "files/platform/PathSyntax.h"
#include "files/platform/Platform.h"

namespace thorne::content
{
namespace
{
// The plug-ins' vendor's folder below the system's shared one.
constexpr auto vendorFolder = "Halvorn";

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

juce::File rootFromArguments (const juce::StringArray& arguments, const juce::File& workingFolder)
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        const auto typed = argument.startsWith ("--content-root=")
                                   ? argument.fromFirstOccurrenceOf ("=", false, false)
                           : argument == "--content-root" ? arguments[i + 1]
                                                          : juce::String();
        juce::String refusal;

        if (typed.isNotEmpty())
            if (const auto root = platform::folderFromTypedPath (typed, workingFolder, refusal))
                return *root;
    }

    return defaultRoot();
}

juce::File thorne1PresetDir (const juce::File& root)
{
    const auto presets = thorne1Folder (root).getChildFile ("Presets");
    return presets.exists() ? presets : root;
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
    return { { content::thorne1ClicksDir (contentRoot), content::thorne2ClicksDir (contentRoot) } };
}

} // namespace thorne
