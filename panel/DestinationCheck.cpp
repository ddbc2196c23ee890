/*
 * Turns the batch layer's answers about the two folders into the window's wording and flags, and
 * makes new destination folders. The source is asked about first, and the destination only once
 * the source has passed. Each destination state then maps to one Refusal, whose empty reason means
 * Convert may go ahead. Making a new folder is a separate path that shares no state with these
 * checks.
 */
#include "panel/DestinationCheck.h"

#include "batch/DestinationQuestion.h"
#include "batch/SourceQuestion.h"
#include "files/platform/PathSyntax.h"
#include "files/platform/Platform.h"
#include "translation/Messages.h"

namespace destinationCheck
{
namespace
{
namespace messages = thorne::messages;
using State = thorne::DestinationState;

// An empty string means the source can be used; the caller tests for just that.
juce::String whyNotASource (const juce::File& source)
{
    const auto answer = thorne::askAboutSource (source);

    switch (answer.state)
    {
        case thorne::SourceState::notAFolder:
            return messages::sourceFolderMissing (source);
        case thorne::SourceState::unreadable:
            return messages::sourceUnreadable (source, answer.why);
        case thorne::SourceState::noPresets:
            return messages::sourceHoldsNoPresets (source);
        case thorne::SourceState::holdsPresets:
            break;
    }

    return {};
}

/** The window's words for what the destination is. */
Refusal refusalOf (const thorne::DestinationAnswer& answer, const juce::File& source,
                   const juce::File& destinationAsGiven)
{
    // Most messages name this resolved path, while those for a missing parent or folder repeat the
    // path as it was given.
    const auto destination = thorne::platform::withDotsResolved (destinationAsGiven);
    const auto verifiable = answer.verifiable;

    switch (answer.state)
    {
        case State::empty:
            return {};
        case State::toBeMade:
            return { {}, false, false, false, true };
        // No reason is given, so Convert stays open and continues the batch, and Check may verify
        // it too.
        case State::stoppedBatch:
            return { {}, false, true, true };
        // Refused with notEmpty set, so a new folder inside is still on offer, and with
        // holdsSourceBatch set, so Check still works.
        case State::wholeBatch:
            return { messages::nothingLeftToConvert (destination, answer.notPresetsLeft,
                                                     answer.unreadableLeft),
                     true, false, true };
        case State::heldByAnotherBatch:
            return { messages::destinationHeldHere (destination) };
        case State::notEmpty:
            return { messages::destinationNotEmptyHere (destination), true };
        // Refused as the batch refuses it, naming it; a verify pass of it names it too.
        case State::notAFileAtDocumentPlace:
            return { messages::notAFileAtDocumentPlaceHere (answer.entryNotAFile), true, false, verifiable };
        case State::unreadable:
            return { messages::destinationUnreadableHere (destination, answer.why) };
        // Refusing to write need not rule out Check, so the answer's own verifiable flag is passed
        // on.
        case State::notWritable:
            return { messages::destinationNotWritable (destination, answer.why), false, false, verifiable };
        case State::parentNotWritable:
            return { messages::destinationParentNotWritable (destination, answer.why) };
        case State::insideSource:
            return { messages::destinationInsideSource (destination) };
        case State::sourceInside:
            return { messages::sourceInsideDestination (thorne::platform::withDotsResolved (source)) };
        case State::parentMissing:
            return { messages::destinationParentMissing (destinationAsGiven) };
        case State::notAFolder:
            break;
    }

    return { messages::destinationFolderMissing (destinationAsGiven) };
}
} // namespace

Refusal whyNotConvertible (const juce::File& source, const juce::File& destination)
{
    if (const auto why = whyNotASource (source); why.isNotEmpty())
        return { why };

    return refusalOf (thorne::askAboutDestination (source, destination), source, destination);
}

NewFolder makeNewFolderIn (const juce::File& parent)
{
    // Has no upper limit: with the names for 1 and 2 taken, 3 is tried.
    for (int number = 1;; ++number)
    {
        const auto folder = parent.getChildFile (messages::newFolderName (number));

        // A name taken meanwhile by another program is passed over as one taken before.
        if (thorne::platform::isAnythingAt (folder))
            continue;

        const auto made = thorne::makeFolderIfMissing (folder);

        if (made)
            return { folder, {} };

        // A failure with nothing at the name is not a lost race, so it ends the loop; trying
        // further numbers could go on forever.
        if (! thorne::platform::isAnythingAt (folder))
            return { {}, messages::newFolderNotMade (folder, made) };
    }
}

} // namespace destinationCheck
