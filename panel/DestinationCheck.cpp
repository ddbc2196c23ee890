#include "panel/DestinationCheck.h"

#include "batch/PresetsLeft.h"
#include "files/DestinationTree.h"
#include "files/FolderWalk.h"
#include "files/platform/PathSyntax.h"
#include "files/platform/Platform.h"
#include "files/platform/WriteAccess.h"
#include "translation/Messages.h"

namespace destinationCheck
{
namespace
{
bool isSameOrInside (const juce::File& inner, const juce::File& outer)
{
    return inner == outer || inner.isAChildOf (outer);
}

/** Why an existing destination cannot take a batch, asked of the folder opened as the batch opens it. */
Refusal whyFolderRefused (const juce::File& source, const juce::File& destination)
{
    const thorne::DestinationTree tree (destination);

    if (! tree.isOpen())
        return { thorne::messages::destinationUnreadableHere (destination, tree.openingOutcome()) };

    // Asked first, as the batch asks: what another batch is writing there is neither the user's nor a
    // stopped batch, and a new folder made in it would be one more entry in that batch's destination.
    if (tree.isHeldByABatch())
        return { thorne::messages::destinationHeldHere (destination) };

    const auto entries = thorne::countVisibleEntries (tree.getHandle());

    if (! entries.outcome)
        return { thorne::messages::destinationUnreadableHere (destination, entries.outcome) };

    const auto stopped =
            entries.visible != 0 ? thorne::findStoppedBatch (source, tree) : thorne::StoppedBatch();

    if (! stopped.outcome)
        return { thorne::messages::destinationUnreadableHere (destination, stopped.outcome) };

    // Refused as the batch refuses it, naming it; a verify pass of it names it too.
    if (! stopped.entryNotAFile.empty())
        return { thorne::messages::notAFileAtDocumentPlaceHere (
                         tree.fileAt (juce::String::fromUTF8 (stopped.entryNotAFile.c_str()))),
                 true, false, true };

    if (entries.visible != 0 && ! stopped.holdsOnlyThisSource)
        return { thorne::messages::destinationNotEmptyHere (destination), true };

    // A batch that went through its source leaves nothing that continuing would convert, only the
    // files that are no presets: the destination is refused, saying so, and a second press cannot
    // replace the log of the batch that filled it.
    if (entries.visible != 0)
        if (const auto left = thorne::presetsLeftOf (source, tree, stopped); ! left.anyToConvert)
            return { thorne::messages::nothingLeftToConvert (destination, left.notPresets, left.unreadable),
                     true, false, true };

    if (const auto writable = thorne::platform::canMakeFilesIn (destination); ! writable)
        return { thorne::messages::destinationNotWritable (destination, writable), false, false,
                 entries.visible != 0 };

    return { {}, false, entries.visible != 0, entries.visible != 0 };
}
} // namespace

Refusal whyRefused (const juce::File& sourceAsGiven, const juce::File& destinationAsGiven)
{
    // The paths as the batch takes them, their dots resolved.
    const auto source = thorne::platform::withDotsResolved (sourceAsGiven);
    const auto destination = thorne::platform::withDotsResolved (destinationAsGiven);

    if (isSameOrInside (destination, source))
        return { thorne::messages::destinationInsideSource (destination) };

    if (source.isAChildOf (destination))
        return { thorne::messages::sourceInsideDestination (source) };

    if (thorne::platform::isFolderAt (destination))
        return whyFolderRefused (source, destination);

    const auto parent = destination.getParentDirectory();

    if (const auto writable = thorne::platform::canMakeFilesIn (parent); ! writable)
        return { thorne::messages::destinationParentNotWritable (destination, writable) };

    return {};
}

NewFolder makeNewFolderIn (const juce::File& parent)
{
    for (int number = 1;; ++number)
    {
        const auto folder = parent.getChildFile (thorne::messages::newFolderName (number));

        // A name taken meanwhile by another program is passed over as one taken before.
        if (thorne::platform::isAnythingAt (folder))
            continue;

        const auto made = thorne::makeFolderIfMissing (folder);

        if (made)
            return { folder, {} };

        if (! thorne::platform::isAnythingAt (folder))
            return { {}, thorne::messages::newFolderNotMade (folder, made) };
    }
}

} // namespace destinationCheck
