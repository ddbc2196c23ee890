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

std::string relativePathOf (const std::vector<std::string>& steps, size_t count)
{
    std::string path;

    for (size_t i = 0; i < count; ++i)
        path.append (path.empty() ? "" : std::string (1, platform::separator)).append (steps[i]);

    return path;
}

std::string relativePathOf (const std::vector<std::string>& steps)
{
    return relativePathOf (steps, steps.size());
}

/** The folders whose entries a walk of the destination passes over, and whether an entry is in one. */
struct FoldersPassedOver
{
    std::set<std::string> paths;

    /** Whether the entry lies in a folder passed over; a folder in one is passed over too. */
    bool holds (const DestinationEntry& entry, const std::string& path)
    {
        if (paths.empty() || paths.count (relativePathOf (entry.steps, entry.steps.size() - 1)) == 0)
            return false;

        if (entry.folder)
            paths.insert (path);

        return true;
    }
};

/** Whether a visible entry at the destination's top is one no batch writes, whatever the source: a
    link, or a file not named like a preset. Asked first, as most folders that are not empty say so at
    once. */
bool topHoldsWhatNoBatchWrites (const DestinationTree& destination, Outcome& listed)
{
    const auto top = destination.listFolder ({});
    listed = top.outcome;

    // A link or another entry that is no folder, named like a preset, may stand at a document's place.
    for (const auto& entry : top.entries)
        if (! isHidden (entry) && (entry.isLink || ! entry.isFolder) &&
            ! PresetWalk::isPresetName (entry.name.c_str()))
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
    FoldersPassedOver notFiles;

    found.outcome = visitVisibleEntries (destination,
                                         [&] (const DestinationEntry& entry)
                                         {
                                             const auto path = relativePathOf (entry.steps);

                                             if (notFiles.holds (entry, path))
                                                 return true;

                                             if (places.documents.count (path) != 0)
                                             {
                                                 if (entry.regularFile)
                                                     found.documentsThere.insert (path);
                                                 else if (found.entryNotAFile.empty())
                                                     found.entryNotAFile = path;

                                                 if (entry.folder)
                                                     notFiles.paths.insert (path);
                                             }
                                             else
                                             {
                                                 onlyPlaces =
                                                         entry.folder && places.folders.count (path) != 0;
                                             }

                                             return onlyPlaces;
                                         });

    if (! found.outcome || ! onlyPlaces)
        found.entryNotAFile.clear();

    found.holdsOnlyThisSource = found.outcome && onlyPlaces && found.entryNotAFile.empty();
    found.presetsLeft = places.documents.size() - found.documentsThere.size();

    if (! found.holdsOnlyThisSource)
        found.documentsThere.clear();

    return found;
}

Outcome visitStrayEntries (const juce::File& source, const DestinationTree& destination,
                           const std::function<void (const DestinationEntry&)>& visit)
{
    const auto places = placesOf (source, destination);
    FoldersPassedOver passedOver;

    // An entry at a document's place, whatever it is, is the document's own line.
    return visitVisibleEntries (destination,
                                [&] (const DestinationEntry& entry)
                                {
                                    const auto path = relativePathOf (entry.steps);

                                    if (passedOver.holds (entry, path))
                                        return true;

                                    const auto atDocument = places.documents.count (path) != 0;

                                    if (! atDocument && ! (entry.folder && places.folders.count (path) != 0))
                                        visit (entry);

                                    if (entry.folder && (atDocument || places.folders.count (path) == 0))
                                        passedOver.paths.insert (path);

                                    return true;
                                });
}

} // namespace thorne
