#pragma once

#include "batch/StoppedBatch.h"
#include "files/DestinationTree.h"

#include <string>
#include <unordered_set>

namespace thorne
{

/** What a destination is for a batch of a source. */
enum class DestinationState
{
    empty,              // a folder that holds nothing visible
    toBeMade,           // no folder yet: a batch that converts makes it in the folder above, which exists
    stoppedBatch,       // holds only what a batch of the source writes, with a preset left that converts
    wholeBatch,         // holds only what a batch of the source writes, with no preset left that converts
    heldByAnotherBatch, // a batch converting into it holds it until it ends
    notEmpty,           // holds a visible entry that no batch of the source writes
    notAFileAtDocumentPlace, // something that is not a regular file stands at a document's place
    unreadable,              // it cannot be opened or listed
    notWritable,             // the user cannot make files in it
    parentNotWritable,       // still to be made, in a folder the user cannot make files in
    insideSource,            // it is the source, or lies inside it
    sourceInside,            // the source lies inside it
    parentMissing,           // nothing stands at its path, nor at the folder above it
    notAFolder               // something that is not a folder stands at its path, or no path was given
};

/** The answer to what a destination is, with what the batch and the window act on. */
struct [[nodiscard]] DestinationAnswer
{
    DestinationState state = DestinationState::empty;

    /** The system's reason, when it cannot be read or written to. */
    Outcome why;

    /** What stands at a document's place, when that is not a regular file. */
    juce::File entryNotAFile;

    /** Of a batch of the source there, stopped or whole: the relative paths of the presets whose
        documents are there, as the walk of the source gives them, and the presets whose documents are
        not. */
    std::unordered_set<std::string> documentsThere;
    size_t presetsLeft = 0;

    /** Of a whole batch: the files left that are not Thorne 1 presets, and those that cannot be read. */
    int notPresetsLeft = 0;
    int unreadableLeft = 0;

    /** Whether it holds what a verify pass of the source compares: a batch of the source, however far
        it went, or one whose only fault is something not a regular file at a document's place. */
    bool verifiable = false;

    static DestinationAnswer of (DestinationState state, Outcome why = {})
    {
        DestinationAnswer answer;
        answer.state = state;
        answer.why = why;
        return answer;
    }
};

/** How far the question goes into a destination that is not empty: whether it holds a batch of the
    source (walking the source and the destination), or only that it is not empty. */
enum class DestinationDepth
{
    whatItHolds,
    onlyWhetherEmpty
};

/** What the destination held open is for a batch of the source, asked as a batch asks it: a destination
    not open is missing or unreadable; one that another batch holds is that before anything is asked of
    what it holds (a batch that writes takes the hold here, and keeps it for as long as the tree is open;
    any other question only asks); then what it holds, to the depth asked. Nothing is written or read
    but folders' listings and, of a batch of the source, the presets left, until one reads as a preset. */
DestinationAnswer whatDestinationIs (const juce::File& source, const juce::File& destination,
                                     DestinationTree& tree, bool holdIt, DestinationDepth depth);

/** What the destination is for a batch of the source, from the paths as a user gives them (their dots
    resolved as the batch resolves them): one inside the other, missing or still to be made, then what
    the destination holds, as whatDestinationIs tells it, and whether the user can make files there.
    Holds nothing: the batch asks again of the folder it opens. */
DestinationAnswer askAboutDestination (const juce::File& source, const juce::File& destination);

} // namespace thorne
