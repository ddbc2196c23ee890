#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace thorne
{

/** The folder's path with its "." steps dropped and each ".." step taking away the step before it, as a
    shell's "cd" reads them: "S/sub/.." names S, never a folder reached through S/sub. */
juce::File withDotsResolved (const juce::File& folder);

/** A path typed by a user, made absolute against the working folder and with its dots resolved. A
    leading "~" is an ordinary character, as in any name that reaches a program without a shell. */
juce::File fileFromTypedPath (const juce::String& typed, const juce::File& workingFolder);

/** The number of visible entries (names not beginning with a dot) directly inside the folder; 0 for a
    folder that does not exist, and nothing for one that exists but cannot be listed. */
std::optional<size_t> countVisibleEntries (const juce::File& folder);

} // namespace thorne
