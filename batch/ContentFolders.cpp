#include "batch/ContentFolders.h"

namespace thorne::content
{
namespace
{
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
    return juce::File ("/Library/").getChildFile ("Application Support").getChildFile ("Halvorn");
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
