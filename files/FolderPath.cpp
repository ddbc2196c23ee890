#include "files/FolderPath.h"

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

} // namespace thorne
