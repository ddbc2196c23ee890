#include "files/FolderPath.h"

namespace thorne
{
namespace
{
#if JUCE_WINDOWS
constexpr const char* separators = "\\/";

/** How many characters of the path name its root, which ".." never climbs above: the drive ("C:") or
    the share ("\\server\share"). */
int rootLengthOf (const juce::String& path)
{
    if (path.startsWith ("\\\\"))
    {
        const auto share = path.indexOfAnyOf (separators, 2);
        const auto end = share < 0 ? -1 : path.indexOfAnyOf (separators, share + 1);
        return end < 0 ? path.length() : end;
    }

    return path[1] == ':' ? 2 : 0;
}

juce::String absoluteForm (const juce::String& typed, const juce::File& workingFolder)
{
    const auto working = workingFolder.getFullPathName();

    if (typed.startsWith ("\\\\") || typed.startsWith ("//") || typed[1] == ':')
        return typed;

    // A path from a drive's top ("\Presets", "/Presets") is on the working folder's drive.
    if (typed.startsWithChar ('\\') || typed.startsWithChar ('/'))
        return working.substring (0, rootLengthOf (working)) + typed;

    return working + "\\" + typed;
}
#else
constexpr const char* separators = "/";

int rootLengthOf (const juce::String&)
{
    return 0;
}

juce::String absoluteForm (const juce::String& typed, const juce::File& workingFolder)
{
    // Not juce::File (typed): JUCE would expand a leading "~".
    return typed.startsWithChar ('/') ? typed : workingFolder.getFullPathName() + "/" + typed;
}
#endif

juce::File fromPath (const juce::String& absolutePath)
{
    const auto rootLength = rootLengthOf (absolutePath);
    juce::StringArray resolved;

    for (const auto& step :
         juce::StringArray::fromTokens (absolutePath.substring (rootLength), separators, {}))
    {
        if (step == "..")
            resolved.removeRange (resolved.size() - 1, 1);
        else if (step.isNotEmpty() && step != ".")
            resolved.add (step);
    }

    const juce::String separator (juce::File::getSeparatorString());
    return juce::File (absolutePath.substring (0, rootLength) + separator +
                       resolved.joinIntoString (separator));
}
} // namespace

juce::File withDotsResolved (const juce::File& folder)
{
    return fromPath (folder.getFullPathName());
}

juce::File fileFromTypedPath (const juce::String& typed, const juce::File& workingFolder)
{
    return fromPath (absoluteForm (typed, workingFolder));
}

} // namespace thorne
