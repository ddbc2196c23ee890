#pragma once

#include <juce_core/juce_core.h>

/** What the window asks of a destination before Convert may be pressed, so that a batch it would
    refuse or regret never starts; the batch asks again of the folder it opens. */
namespace destinationCheck
{

/** Why a destination is refused, naming the folder; no reason when it may be used. */
struct [[nodiscard]] Refusal
{
    juce::String reason;
    bool notEmpty = false;  // it holds something visible, and a new folder in it would do
    bool continues = false; // not refused: it holds a stopped batch of the source, which Convert continues
    bool holdsSourceBatch =
            false; // it holds only a batch of the source, stopped or whole, which Check verifies
};

/** Why presets from the source must not be converted into the destination: one lies inside the other
    (a batch would write Thorne 2 documents among the presets it reads), or the destination holds
    something visible, is held by a batch converting into it, cannot be listed, or cannot be written to.
    What holds only a batch of the source with a preset left that would convert is continued, not
    refused; one with none left is refused, saying what is left. A destination still to be made needs
    a folder above it that can be written to. */
Refusal whyRefused (const juce::File& source, const juce::File& destination);

/** Makes a new empty folder in the given one, under the first free name of "Thorne 2 presets",
    "Thorne 2 presets 2", ...; its path, or why it could not be made. */
struct [[nodiscard]] NewFolder
{
    juce::File folder;
    juce::String problem;
};

NewFolder makeNewFolderIn (const juce::File& parent);

} // namespace destinationCheck
