#include "files/FolderPath.h"

#include "files/platform/Platform.h"

namespace thorne
{
namespace
{
juce::File fromPath (const juce::String& absolutePath)
{
    juce::StringArray resolved;

    for (const auto& step : juce::StringArray::fromTokens (absolutePath, "/", {}))
    {
        if (step == "..")
            resolved.removeRange (resolved.size() - 1, 1);
        else if (step.isNotEmpty() && step != ".")
            resolved.add (step);
    }

    return juce::File ("/" + resolved.joinIntoString ("/"));
}
} // namespace

juce::File withDotsResolved (const juce::File& folder)
{
    return fromPath (folder.getFullPathName());
}

juce::File fileFromTypedPath (const juce::String& typed, const juce::File& workingFolder)
{
    return fromPath (typed.startsWithChar ('/') ? typed : workingFolder.getFullPathName() + "/" + typed);
}

std::optional<size_t> countVisibleEntries (const juce::File& folder)
{
    if (platform::presenceOf (folder) != platform::Presence::folder)
        return 0;

    const auto content = platform::readFolder (folder.getFullPathName().toStdString());

    if (! content)
        return std::nullopt;

    size_t visible = 0;
    for (const auto& entry : content->entries)
        visible += entry.name[0] != '.' ? 1u : 0u;

    return visible;
}

} // namespace thorne
