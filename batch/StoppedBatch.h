#pragma once

#include "files/DestinationListing.h"

#include <functional>
#include <set>
#include <string>
#include <unordered_set>

namespace thorne
{

/** What a destination that is not empty holds, against the presets of a source. */
struct [[nodiscard]] StoppedBatch
{
    /** Whether the destination holds only what a batch of the source writes: documents at the places of
        its presets and the folders on their way (a folder named like a preset among them); hidden
        entries, which no batch counts, aside. */
    bool holdsOnlyThisSource = false;

    /** The relative paths of the presets whose documents are there, as the walk of the source gives
        them (the system's separator between levels), when it does. */
    std::unordered_set<std::string> documentsThere;

    /** The presets of the source whose documents are not there, when it does. */
    size_t presetsLeft = 0;

    /** Something that is not a regular file (a link, a pipe, a socket, a device, a folder) at a
        document's place, as a relative path, when the destination holds nothing else that no batch of
        the source writes; empty when there is none. Such a destination holds no stopped batch. */
    std::string entryNotAFile;

    Outcome outcome; // failed, with the system's reason, when the destination could not be listed
};

/** Walks the source's presets as a batch would (the destination left out) and the destination held
    open, to tell whether a batch of the source was stopped there. Nothing is opened but folders, and no
    document is read. A visible file at the destination's top that no batch writes ends it before the
    source is walked. */
StoppedBatch findStoppedBatch (const juce::File& source, const DestinationTree& destination);

/** Visits each visible entry of the destination that no batch of the source writes, once, the entries
    of such a folder (and of a folder at a document's place) left out. Failed, with the system's reason,
    when a folder of the destination could not be listed. */
Outcome visitStrayEntries (const juce::File& source, const DestinationTree& destination,
                           const std::function<void (const DestinationEntry&)>& visit);

} // namespace thorne
