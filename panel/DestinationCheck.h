#pragma once

#include <juce_core/juce_core.h>

/** What the window says of its folders before Convert may be pressed, worded from what the batch layer
    answers of the source and the destination, so that a batch it would refuse or regret never starts;
    the batch asks again of the folders it opens. */
namespace destinationCheck
{

/** Why Convert is kept from the folders, naming the folder; no reason when it may be pressed. */
struct [[nodiscard]] Refusal
{
    juce::String reason;
    bool notEmpty = false;  // it holds something visible, and a new folder in it would do
    bool continues = false; // not refused: it holds a stopped batch of the source, which Convert continues
    bool holdsSourceBatch =
            false;         // it holds only a batch of the source, stopped or whole, which Check verifies
    bool toBeMade = false; // not refused: it does not exist yet, and Convert makes it
};

/** Why presets from the source must not be converted into the destination: the source is not a folder,
    cannot be read or holds no Thorne 1 preset; one lies inside the other (a batch would write Thorne 2
    documents among the presets it reads); or the destination holds something visible, is held by a
    batch converting into it, cannot be listed, or cannot be written to. What holds only a batch of the
    source with a preset left that would convert is continued, not refused; one with none left is
    refused, saying what is left, though the batch itself would continue it: a second press must not
    replace the log of the batch that filled it. A destination still to be made needs a folder above it
    that can be written to. Asks the disk: never on the message thread. */
Refusal whyNotConvertible (const juce::File& source, const juce::File& destination);

/** Makes a new empty folder in the given one, under the first free name of "Thorne 2 presets",
    "Thorne 2 presets 2", ...; its path, or why it could not be made. */
struct [[nodiscard]] NewFolder
{
    juce::File folder;
    juce::String problem;
};

NewFolder makeNewFolderIn (const juce::File& parent);

} // namespace destinationCheck
