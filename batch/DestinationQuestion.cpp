#include "batch/DestinationQuestion.h"

#include "batch/PresetsLeft.h"
#include "files/FolderWalk.h"
#include "files/platform/PathSyntax.h"
#include "files/platform/Platform.h"
#include "files/platform/WriteAccess.h"

namespace thorne
{
namespace
{
/** What a destination that holds only what a batch of the source writes is: stopped while a preset
    left converts, whole once none does. */
DestinationAnswer batchOfSource (const juce::File& source, const DestinationTree& tree, StoppedBatch found)
{
    const auto left = presetsLeftOf (source, tree, found);
    auto answer = DestinationAnswer::of (left.anyToConvert ? DestinationState::stoppedBatch
                                                           : DestinationState::wholeBatch);
    answer.verifiable = true;
    answer.presetsLeft = found.presetsLeft;
    answer.notPresetsLeft = left.notPresets;
    answer.unreadableLeft = left.unreadable;
    answer.documentsThere = std::move (found.documentsThere);
    return answer;
}

bool isSameOrInside (const juce::File& inner, const juce::File& outer)
{
    return inner == outer || inner.isAChildOf (outer);
}
} // namespace

DestinationAnswer whatDestinationIs (const juce::File& source, const juce::File& destination,
                                     DestinationTree& tree, bool holdIt, DestinationDepth depth)
{
    if (! tree.isOpen())
        return platform::isFolderAt (destination)
                       ? DestinationAnswer::of (DestinationState::unreadable, tree.openingOutcome())
                       : DestinationAnswer::of (DestinationState::notAFolder);

    // Held before anything is asked of what it holds: what another batch is writing there would pass
    // for the user's files or for a stopped batch of this source.
    if (holdIt ? ! tree.holdForBatch() : tree.isHeldByABatch())
        return DestinationAnswer::of (DestinationState::heldByAnotherBatch);

    const auto entries = countVisibleEntries (tree.getHandle());

    if (! entries.outcome)
        return DestinationAnswer::of (DestinationState::unreadable, entries.outcome);

    if (entries.visible == 0)
        return DestinationAnswer::of (DestinationState::empty);

    // A source that is not a folder has no batch that could be there.
    if (depth == DestinationDepth::onlyWhetherEmpty || ! platform::isFolderAt (source))
        return DestinationAnswer::of (DestinationState::notEmpty);

    auto found = findStoppedBatch (source, tree);

    if (! found.outcome)
        return DestinationAnswer::of (DestinationState::unreadable, found.outcome);

    if (! found.entryNotAFile.empty())
    {
        auto answer = DestinationAnswer::of (DestinationState::notAFileAtDocumentPlace);
        answer.entryNotAFile = tree.fileAt (juce::String::fromUTF8 (found.entryNotAFile.c_str()));
        answer.verifiable = true;
        return answer;
    }

    if (! found.holdsOnlyThisSource)
        return DestinationAnswer::of (DestinationState::notEmpty);

    return batchOfSource (source, tree, std::move (found));
}

DestinationAnswer askAboutDestination (const juce::File& sourceAsGiven, const juce::File& destinationAsGiven)
{
    const auto source = platform::withDotsResolved (sourceAsGiven);
    const auto destination = platform::withDotsResolved (destinationAsGiven);
    const auto isFolder = platform::isFolderAt (destination);

    // No path is no folder, never the working folder an empty path would name.
    if (destinationAsGiven == juce::File() || (! isFolder && ! canMakeFolder (destination)))
        return DestinationAnswer::of (destinationAsGiven != juce::File() &&
                                                      ! platform::isAnythingAt (destination)
                                              ? DestinationState::parentMissing
                                              : DestinationState::notAFolder);

    // A batch would write Thorne 2 documents among the presets it reads, or read its own.
    if (isSameOrInside (destination, source))
        return DestinationAnswer::of (DestinationState::insideSource);

    if (source.isAChildOf (destination))
        return DestinationAnswer::of (DestinationState::sourceInside);

    if (! isFolder)
    {
        const auto writable = platform::canMakeFilesIn (destination.getParentDirectory());
        return DestinationAnswer::of (
                writable ? DestinationState::toBeMade : DestinationState::parentNotWritable, writable);
    }

    DestinationTree tree (destination);
    auto answer = whatDestinationIs (source, destination, tree, false, DestinationDepth::whatItHolds);

    // Only where a batch would write: a folder it refuses says why it does.
    if (answer.state == DestinationState::empty || answer.state == DestinationState::stoppedBatch)
        if (const auto writable = platform::canMakeFilesIn (destination); ! writable)
        {
            answer.state = DestinationState::notWritable;
            answer.why = writable;
        }

    return answer;
}

} // namespace thorne
