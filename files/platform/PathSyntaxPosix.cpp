// Paths as the POSIX systems read them: "/" is the one separator, a path that begins with it starts at
// the top of the file system, and every other byte (a backslash, a colon, a "~") is part of a name.

#include "files/platform/PathSyntax.h"

namespace thorne::platform
{

PathForm formOf (const juce::String& path)
{
    return path.startsWithChar ('/') ? PathForm::absolute : PathForm::relative;
}

juce::StringArray stepsOf (const juce::String& path)
{
    return juce::StringArray::fromTokens (path, "/", {});
}

StepKind kindOf (const juce::String& step)
{
    if (step.isEmpty() || step == ".")
        return StepKind::here;

    return step == ".." ? StepKind::up : StepKind::name;
}

bool canHoldName (const juce::String&)
{
    return true;
}

namespace
{
/** The path's dots resolved on its text: juce::File would resolve them by rules of its own. */
juce::File withDotsResolvedIn (const juce::String& absolutePath)
{
    juce::StringArray resolved;

    for (const auto& step : stepsOf (absolutePath))
    {
        if (kindOf (step) == StepKind::up)
            resolved.removeRange (resolved.size() - 1, 1);
        else if (kindOf (step) == StepKind::name)
            resolved.add (step);
    }

    return juce::File ("/" + resolved.joinIntoString ("/"));
}
} // namespace

juce::File withDotsResolved (const juce::File& folder)
{
    return withDotsResolvedIn (folder.getFullPathName());
}

std::optional<juce::File> folderFromTypedPath (const juce::String& typed, const juce::File& workingFolder)
{
    // Not juce::File (typed): JUCE would expand a leading "~".
    return withDotsResolvedIn (
            formOf (typed) == PathForm::absolute ? typed : workingFolder.getFullPathName() + "/" + typed);
}

} // namespace thorne::platform
