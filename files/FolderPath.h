#pragma once

#include <juce_core/juce_core.h>

namespace thorne
{

/** The folder's path with its "." steps dropped and each ".." step taking away the step before it, as a
    shell's "cd" reads them: "S/sub/.." names S, never a folder reached through S/sub. */
juce::File withDotsResolved (const juce::File& folder);

/** A path typed by a user, made absolute against the working folder and with its dots resolved. A
    leading "~" is an ordinary character, as in any name that reaches a program without a shell. */
juce::File fileFromTypedPath (const juce::String& typed, const juce::File& workingFolder);

} // namespace thorne
