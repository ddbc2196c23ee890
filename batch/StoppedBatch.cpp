#include "batch/StoppedBatch.h"

#include "batch/PresetWalk.h"
#include "files/DestinationListing.h"
#include "files/FolderWalk.h"
#include "files/Utf8Text.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace thorne
{
namespace
{
/** The relative path as the destination's file system tells names apart: folded where it finds them
    without regard to letter case (a name that is not UTF-8 is kept as its bytes). */
std::string keyOf (const std::string& relativePath, bool foldsCase)
{
    if (! foldsCase ||
        ! juce::CharPointer_UTF8::isValidString (relativePath.data(), (int) relativePath.size()))
        return relativePath;

    const auto folded =
            foldForMatching (juce::String::fromUTF8 (relativePath.data(), (int) relativePath.size()));
    return juce::String (juce::CharPointer_UTF32 (reinterpret_cast<const juce::juce_wchar*> (folded.c_str())))
            .toStdString();
}

/** The places a batch of the source writes at, by their keys (keyOf the relative path, the system's
    separator between levels): each document's with the relative paths of the presets written there,
    as the walk gives them, more than one where the file system takes their names for one. */
struct PlacesOfSource
{
    bool foldsCase = false;
    std::unordered_map<std::string, std::vector<std::string>> documents;
    std::unordered_set<std::string> folders;
    std::unordered_set<std::string> unreadableFolders; // of the source, which the batch logs and passes
    size_t presets = 0;

    /** The folders on the way to the relative path, each taken once. */
    void addFoldersAbove (const std::string& relativePath)
    {
        for (auto end = relativePath.rfind (platform::separator); end != std::string::npos && end > 0;
             end = relativePath.rfind (platform::separator, end - 1))
            if (! folders.insert (keyOf (relativePath.substr (0, end), foldsCase)).second)
                return;
    }

    bool isFolderAt (const std::string& relativePath) const
    {
        return folders.count (keyOf (relativePath, foldsCase)) != 0 || isBelowUnreadable (relativePath);
    }

    /** Whether the relative path lies in a folder of the source that could not be read: what stands
        there cannot be told apart from the documents of its presets, and a continued batch logs that
        folder as unreadable, with the system's reason, where a whole batch would. */
    bool isBelowUnreadable (const std::string& relativePath) const
    {
        if (unreadableFolders.empty())
            return false;

        for (auto end = relativePath.find (platform::separator);;
             end = relativePath.find (platform::separator, end + 1))
        {
            if (unreadableFolders.count (keyOf (relativePath.substr (0, end), foldsCase)) != 0)
                return true;

            if (end == std::string::npos)
                return false;
        }
    }

    /** The preset whose document the entry at the relative path is, when it is one's: the one of that
        spelling, or the first. */
    const std::string* presetWrittenAt (const std::string& relativePath) const
    {
        const auto found = documents.find (keyOf (relativePath, foldsCase));

        if (found == documents.end())
            return nullptr;

        const auto& named = found->second;
        const auto same = std::find (named.begin(), named.end(), relativePath);
        return same != named.end() ? &*same : &named.front();
    }
};

PlacesOfSource placesOf (const juce::File& source, const DestinationTree& destination)
{
    PlacesOfSource places;
    places.foldsCase = platform::findsNamesWithoutRegardToCase (destination.getHandle());
    PresetWalk walk (source, destination.getHandle());

    // What the batch could not read or name exactly, it writes nothing for.
    while (walk.next())
    {
        if (walk.isUnreadable() && walk.hasExactName())
            places.unreadableFolders.insert (keyOf (walk.getRelativePath().toStdString(), places.foldsCase));

        if (walk.isUnreadable() || ! walk.hasExactName())
            continue;

        const auto relativePath = walk.getRelativePath().toStdString();

        if (walk.isFolder())
        {
            places.folders.insert (keyOf (relativePath, places.foldsCase));
        }
        else
        {
            places.documents[keyOf (relativePath, places.foldsCase)].push_back (relativePath);
            ++places.presets;
        }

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

/** What the destination's top says at once: whether it could be listed, and whether a visible entry
    there is one no batch writes, whatever the source (a link, or a file not named like a preset). */
struct TopOfDestination
{
    Outcome listed;
    bool holdsWhatNoBatchWrites = false;
};

/** Asked first, as most folders that are not empty say so at their top. */
TopOfDestination topOf (const DestinationTree& destination)
{
    const auto top = destination.listFolder ({});

    // A link or another entry that is no folder, named like a preset, may stand at a document's place.
    const auto noBatchWrites = std::any_of (top.entries.begin(), top.entries.end(),
                                            [] (const auto& entry)
                                            {
                                                return ! isHidden (entry) &&
                                                       (entry.isLink || ! entry.isFolder) &&
                                                       ! PresetWalk::isPresetName (entry.name.c_str());
                                            });
    return { top.outcome, noBatchWrites };
}
} // namespace

StoppedBatch findStoppedBatch (const juce::File& source, const DestinationTree& destination)
{
    StoppedBatch found;
    const auto top = topOf (destination);
    found.outcome = top.listed;

    if (top.holdsWhatNoBatchWrites || ! found.outcome)
        return found;

    const auto places = placesOf (source, destination);
    bool onlyPlaces = true;
    FoldersPassedOver notFiles;

    found.outcome = visitVisibleEntries (destination,
                                         [&] (const DestinationEntry& entry)
                                         {
                                             const auto path = relativePathOf (entry.steps);
                                             const auto* preset = places.presetWrittenAt (path);

                                             if (notFiles.holds (entry, path))
                                                 return true;

                                             if (preset != nullptr)
                                             {
                                                 if (entry.regularFile)
                                                     found.documentsThere.insert (*preset);
                                                 else if (found.entryNotAFile.empty())
                                                     found.entryNotAFile = path;

                                                 if (entry.folder)
                                                     notFiles.paths.insert (path);
                                             }
                                             else
                                             {
                                                 onlyPlaces = entry.folder ? places.isFolderAt (path)
                                                                           : places.isBelowUnreadable (path);
                                             }

                                             return onlyPlaces;
                                         });

    if (! found.outcome || ! onlyPlaces)
        found.entryNotAFile.clear();

    found.holdsOnlyThisSource = found.outcome && onlyPlaces && found.entryNotAFile.empty();
    found.presetsLeft = places.presets - found.documentsThere.size();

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

                                    const auto atDocument = places.presetWrittenAt (path) != nullptr;
                                    const auto atFolder = entry.folder && places.isFolderAt (path);

                                    if (! atDocument && ! atFolder)
                                        visit (entry);

                                    if (entry.folder && (atDocument || ! atFolder))
                                        passedOver.paths.insert (path);

                                    return true;
                                });
}

} // namespace thorne
