#include "batch/StoppedBatch.h"

#include "batch/PresetWalk.h"
#include "files/DestinationListing.h"
#include "files/FolderWalk.h"

namespace thorne
{
namespace
{
/** The places a batch of the source writes at, by relative path (the system's separator between
    levels), as its walk gives them. */
struct PlacesOfSource
{
    std::unordered_set<std::string> documents, folders;

    /** The folders on the way to the relative path, each taken once. */
    void addFoldersAbove (const std::string& relativePath)
    {
        for (auto end = relativePath.rfind (platform::separator); end != std::string::npos && end > 0;
             end = relativePath.rfind (platform::separator, end - 1))
            if (! folders.insert (relativePath.substr (0, end)).second)
                return;
    }
};

PlacesOfSource placesOf (const juce::File& source, const DestinationTree& destination)
{
    PlacesOfSource places;
    PresetWalk walk (source, destination.getHandle());

    // What the batch could not read or name exactly, it writes nothing for.
    while (walk.next())
    {
        if (walk.isUnreadable() || ! walk.hasExactName())
            continue;

        const auto relativePath = walk.getRelativePath().toStdString();
        (walk.isFolder() ? places.folders : places.documents).insert (relativePath);
        places.addFoldersAbove (relativePath);
    }

    return places;
}

std::string relativePathOf (const std::vector<std::string>& steps)
{
    std::string path;

    for (const auto& step : steps)
        path.append (path.empty() ? "" : std::string (1, platform::separator)).append (step);

    return path;
}

/** Whether a visible entry at the destination's top is one no batch writes, whatever the source: a
    link, or a file not named like a preset. Asked first, as most folders that are not empty say so at
    once. */
bool topHoldsWhatNoBatchWrites (const DestinationTree& destination, Outcome& listed)
{
    const auto top = destination.listFolder ({});
    listed = top.outcome;

    for (const auto& entry : top.entries)
        if (! isHidden (entry) &&
            (entry.isLink || (! entry.isFolder && ! PresetWalk::isPresetName (entry.name.c_str()))))
            return true;

    return false;
}
} // namespace

StoppedBatch findStoppedBatch (const juce::File& source, const DestinationTree& destination)
{
    StoppedBatch found;

    if (topHoldsWhatNoBatchWrites (destination, found.outcome) || ! found.outcome)
        return found;

    const auto places = placesOf (source, destination);
    bool onlyPlaces = true;

    found.outcome = visitVisibleEntries (destination,
                                         [&] (const DestinationEntry& entry)
                                         {
                                             const auto path = relativePathOf (entry.steps);

                                             if (entry.folder)
                                                 onlyPlaces = places.folders.count (path) != 0;
                                             else if (! entry.link && places.documents.count (path) != 0)
                                                 found.documentsThere.insert (path);
                                             else
                                                 onlyPlaces = false;

                                             return onlyPlaces;
                                         });

    found.holdsOnlyThisSource = found.outcome && onlyPlaces;
    found.presetsLeft = places.documents.size() - found.documentsThere.size();

    if (! found.holdsOnlyThisSource)
        found.documentsThere.clear();

    return found;
}

} // namespace thorne
