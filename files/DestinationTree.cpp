#include "files/DestinationTree.h"

#include "files/platform/PathSyntax.h"
#include "files/platform/Platform.h"

#include <optional>
#include <vector>

namespace thorne
{
namespace
{
/** The path's steps as the system's bytes; nothing when the path does not lead from the folder or a
    step is not a plain name (".", "..", empty, or no name at all) or one the system's folders can hold.
    A name kept for a device is written as the name it is: the file layer writes in a form that takes
    every name literally. */
std::optional<std::vector<std::string>> stepsOf (const juce::String& relativePath)
{
    if (platform::formOf (relativePath) != platform::PathForm::relative)
        return std::nullopt;

    std::vector<std::string> steps;

    for (const auto& step : platform::stepsOf (relativePath))
    {
        if (const auto kind = platform::kindOf (step);
            (kind != platform::StepKind::name && kind != platform::StepKind::device) ||
            ! platform::canHoldName (step))
            return std::nullopt;

        steps.push_back (step.toStdString());
    }

    if (steps.empty())
        return std::nullopt;

    return steps;
}
} // namespace

DestinationTree::OpenedFolder DestinationTree::openFolderAt (const std::vector<std::string>& steps,
                                                             size_t count, bool create) const
{
    const auto openedOrWhyNot = [] (platform::Handle opened) -> OpenedFolder {
        return { opened, opened != platform::noHandle ? Outcome() : Outcome::failedAsTheSystemSays() };
    };

    if (count == 0)
        return openedOrWhyNot (platform::duplicate (root.get()));

    // Opened afresh from the top: a folder held open from an earlier file could have been moved out of
    // the destination since. In one call where the system has one; one step at a time, making what is
    // missing, where it has not or a folder is missing.
    if (const auto whole = platform::openFolderBeneath (root.get(), steps, count);
        whole != platform::noHandle)
        return { whole, {} };

    auto opened = openedOrWhyNot (platform::openSubfolder (root.get(), steps[0], create));

    for (size_t i = 1; i < count && opened.outcome; ++i)
    {
        const auto child = openedOrWhyNot (platform::openSubfolder (opened.handle, steps[i], create));
        platform::closeUnwritten (opened.handle);
        opened = child;
    }

    return opened;
}

DestinationTree::DestinationTree (const juce::File& destination)
    : DestinationTree (destination, platform::openFolder (destination))
{
}

DestinationTree::DestinationTree (const juce::File& destination, platform::Handle opened)
    : folder (destination)
    , root (opened)
    , opening (root.isOpen() ? Outcome() : Outcome::failedAsTheSystemSays())
    , longestName (root.isOpen() ? platform::longestNameIn (root.get()) : 0)
    , durability (root.isOpen() ? platform::durabilityOf (root.get()) : platform::Durability())
{
}

DestinationTree::DestinationTree (const DestinationTree& tree, platform::Handle opened)
    : folder (tree.folder)
    , root (opened)
    , opening (! tree.isOpen()   ? tree.opening
               : ! root.isOpen() ? Outcome::failedAsTheSystemSays()
                                 : Outcome())
    , longestName (tree.longestName)
    , durability (tree.durability)
    , writeback (tree.writeback)
{
}

std::unique_ptr<DestinationTree> DestinationTree::branchOf (const DestinationTree& tree)
{
    const auto opened = tree.isOpen() ? platform::duplicate (tree.getHandle()) : platform::noHandle;
    return std::unique_ptr<DestinationTree> (new DestinationTree (tree, opened));
}

void DestinationTree::absorb (const DestinationTree& branch)
{
    changedFolders.insert (branch.changedFolders.begin(), branch.changedFolders.end());
}

bool DestinationTree::holdForBatch()
{
    const auto held = platform::holdAsDestination (root.get());
    return held || ! platform::meansHeldByAnotherBatch (held.reason());
}

bool DestinationTree::isHeldByABatch() const
{
    return isOpen() && platform::isHeldAsDestination (root.get());
}

Expected<DestinationTree::ParentFolder> DestinationTree::parentFolderOf (const juce::String& relativePath)
{
    const auto steps = stepsOf (relativePath);

    if (! isOpen() || ! steps)
        return isOpen() ? Outcome::failed() : opening;

    noteChangedFoldersOf (*steps);

    std::vector<std::string> wanted (steps->begin(), steps->end() - 1);

    if (wanted.empty())
        return ParentFolder { root.get(), steps->back() };

    // The files of one folder come one after another: where the folder the last file went into is
    // known to be where it was, it is taken again instead of a walk from the top.
    if (! (parent.isOpen() && wanted == parentSteps && platform::isStillWhereOpened (parent.get())))
    {
        const auto opened = openFolderAt (wanted, wanted.size(), true);
        parent.reset (opened.handle);
        parentSteps = std::move (wanted);

        if (! opened.outcome)
            return opened.outcome;
    }

    return ParentFolder { parent.get(), steps->back() };
}

void DestinationTree::noteChangedFoldersOf (const std::vector<std::string>& steps)
{
    // Every folder on the way may gain an entry: where the final sync cannot reach the whole file
    // system, it flushes each of them.
    if (! durability.syncReachesWholeFileSystem)
        for (size_t i = 0; i < steps.size(); ++i)
            changedFolders.insert (std::vector<std::string> (steps.begin(), steps.begin() + (long) i));
}

Outcome DestinationTree::writeFile (const juce::String& relativePath, const ContentWriter& content)
{
    const auto folderOfFile = parentFolderOf (relativePath);

    if (! folderOfFile)
        return folderOfFile.failure();

    return writeCompleteFile (folderOfFile->handle, folderOfFile->lastStep, content, longestName, writeback,
                              fileAt (relativePath));
}

ComparedFile DestinationTree::compareFile (const juce::String& relativePath, const ContentWriter& content,
                                           bool keep)
{
    const auto steps = stepsOf (relativePath);

    if (! isOpen() || ! steps)
        return { FileMatch::missing, isOpen() ? Outcome() : opening };

    const std::vector<std::string> wanted (steps->begin(), steps->end() - 1);
    const auto opened =
            wanted.empty() ? OpenedFolder { root.get(), {} } : openFolderAt (wanted, wanted.size(), false);
    const platform::ScopedHandle folderOfFile (wanted.empty() ? platform::noHandle : opened.handle);

    // No folder on the way (nothing there, or a link or a file in its place): no document either.
    if (! opened.outcome)
    {
        const auto why = opened.outcome.reason();
        if (platform::meansNothingThere (why) || platform::meansNotAFile (why) || why.code == 0)
            return { FileMatch::missing, {} };

        return { FileMatch::differs, opened.outcome };
    }

    // A document kept where each is flushed on its own goes to the writeback as a written one does;
    // where the final sync reaches the whole file system, it makes the kept documents lasting too.
    const auto flushedHere = keep && writeback != nullptr &&
                             durability.eachDocument == platform::Durability::EachDocument::flushed;
    const auto placedAt = fileAt (relativePath);
    const auto kept = compareWithFile (
            opened.handle, steps->back(), content,
            flushedHere ? std::function<void (platform::Handle)> ([this, &placedAt] (platform::Handle file)
                                                                  { writeback->start (file, placedAt); })
                        : std::function<void (platform::Handle)>());

    if (keep && kept.outcome && kept.match == FileMatch::same)
        noteChangedFoldersOf (*steps);

    return kept;
}

Outcome DestinationTree::makeFolder (const juce::String& relativePath)
{
    const auto folderOfFolder = parentFolderOf (relativePath);

    if (! folderOfFolder)
        return folderOfFolder.failure();

    const platform::ScopedHandle made (
            platform::openSubfolder (folderOfFolder->handle, folderOfFolder->lastStep, true));
    return made.isOpen() ? Outcome() : Outcome::failedAsTheSystemSays();
}

DestinationTree::Listing DestinationTree::listFolder (const std::vector<std::string>& steps) const
{
    if (! isOpen())
        return { {}, opening };

    const auto opened = openFolderAt (steps, steps.size(), false);

    if (! opened.outcome)
        return { {}, opened.outcome };

    auto content = platform::readFolder (opened.handle);
    Listing listing { {}, content ? Outcome() : Outcome::failedAsTheSystemSays() };
    platform::closeUnwritten (opened.handle);

    if (content)
        listing.entries = std::move (content->entries);

    return listing;
}

Outcome DestinationTree::sync()
{
    if (! isOpen())
        return opening;

    if (durability.syncReachesWholeFileSystem)
        return platform::syncFileSystemOf (root.get());

    Outcome synced;

    for (const auto& steps : changedFolders)
    {
        const auto opened = openFolderAt (steps, steps.size(), false);

        // A folder gone since (moved away, say) holds nothing to make lasting here. The first failure
        // is the one told.
        if (opened.outcome)
        {
            if (const auto folderSynced = platform::syncFileSystemOf (opened.handle);
                ! folderSynced && synced)
                synced = folderSynced;

            platform::closeUnwritten (opened.handle);
        }
    }

    return synced;
}

bool canMakeFolder (const juce::File& folder)
{
    const auto parentFolder = folder.getParentDirectory();
    return ! platform::isAnythingAt (folder) && ! platform::isLinkToNothingAt (folder) &&
           parentFolder != folder && platform::isFolderAt (parentFolder);
}

Outcome makeFolderIfMissing (const juce::File& folder)
{
    if (! canMakeFolder (folder))
        return Outcome::failed();

    const platform::ScopedHandle parentHandle (platform::openFolder (folder.getParentDirectory()));

    if (! parentHandle.isOpen())
        return Outcome::failedAsTheSystemSays();

    const platform::ScopedHandle made (
            platform::openSubfolder (parentHandle.get(), folder.getFileName().toStdString(), true));
    return made.isOpen() ? Outcome() : Outcome::failedAsTheSystemSays();
}

} // namespace thorne
