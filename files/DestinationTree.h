#pragma once

#include "files/ComparedFile.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace thorne
{

/** The folder a batch writes into, opened once when the batch begins. Every folder and file is reached
    from it by relative names and never through a symbolic link (by the system in one call where it can
    refuse links and ways out, Linux's openat2, otherwise one folder at a time), so nothing is ever
    written outside it, not even when the tree below it changes while the batch runs. Nothing that
    already stands in it is replaced. */
class DestinationTree
{
public:
    explicit DestinationTree (const juce::File& folder);

    /** A second tree on the folder the given one holds open, for another thread to write into: the
        same folder, whatever its path names meanwhile, and the same writeback. What it wrote into is
        handed back to the given tree with absorb(), before that tree syncs. */
    static std::unique_ptr<DestinationTree> branchOf (const DestinationTree& tree);

    /** Takes over what a branch wrote into, for sync(). */
    void absorb (const DestinationTree& branch);

    /** False when the folder could not be opened: nothing can be written then. */
    bool isOpen() const noexcept { return root.isOpen(); }

    /** Why the folder could not be opened, as the system said it; done when it was. */
    const Outcome& openingOutcome() const noexcept { return opening; }

    /** Holds the destination for this tree's batch alone, until the tree and its branches are closed or
        the process ends, however it ends; false when another batch holds it, of this process or
        another. A folder that cannot be held (a file system without locks) is written into unheld. */
    [[nodiscard]] bool holdForBatch();

    /** Whether a batch holds the destination now, asked without holding it. */
    bool isHeldByABatch() const;

    /** The folder as it was opened, for what must be asked of it and nowhere else. */
    platform::Handle getHandle() const noexcept { return root.get(); }

    /** How what is written into the tree is made lasting, as the system decides for its file system. */
    const platform::Durability& getDurability() const noexcept { return durability; }

    /** The path a relative path names, for the log: the destination's path in front of it, whatever
        it holds (juce::File would take a step such as "C:" on Windows for a path of its own). */
    juce::File fileAt (const juce::String& relativePath) const
    {
        return juce::File (juce::File::addTrailingSeparator (folder.getFullPathName()) + relativePath);
    }

    /** From now on every file written is handed to the writeback, which sets the disk to writing it at
        once, as a batch asks. The writeback must outlive the writing. */
    void writeBackThrough (BackgroundWriteback& backgroundWriteback) noexcept
    {
        writeback = &backgroundWriteback;
    }

    /** Writes a complete file at the relative path ("Sub/A.preset"), making its missing folders. Fails
        when a step of the path is not a plain name (empty, "." or ".."), a folder on the way cannot be
        made or is not a folder, something already stands at the path, or the writing fails. */
    Outcome writeFile (const juce::String& relativePath, const ContentWriter& content);

    /** Compares the file at the relative path with the content, reached as a write reaches it and
        through no link, making nothing and changing nothing there. With keep, a file that matches is
        kept as though written now: made lasting as the tree's written files are, before sync() ends. */
    ComparedFile compareFile (const juce::String& relativePath, const ContentWriter& content, bool keep);

    /** Makes the folder at the relative path and its missing folders; done when it stands there. */
    Outcome makeFolder (const juce::String& relativePath);

    /** The entries of a folder below the destination, or why it could not be opened or listed. */
    struct [[nodiscard]] Listing
    {
        std::vector<platform::FolderEntry> entries;
        Outcome outcome;
    };

    /** Lists the folder the steps (plain names) name below the destination, reached as a write reaches
        it: through no link and never outside it; the destination itself for no steps. */
    Listing listFolder (const std::vector<std::string>& steps) const;

    /** Makes everything written below the folder lasting (the file system at once, or each folder
        written into, as its durability says); failed when the system reports lost data. */
    Outcome sync();

private:
    DestinationTree (const juce::File& folder, platform::Handle opened);

    /** A branch of the tree on the handle given, a duplicate of the tree's own. */
    DestinationTree (const DestinationTree& tree, platform::Handle opened);

    /** A folder opened, or why none could be. */
    struct [[nodiscard]] OpenedFolder
    {
        platform::Handle handle = platform::noHandle;
        Outcome outcome;
    };

    /** A path's last step, and the folder that holds it. */
    struct ParentFolder
    {
        platform::Handle handle = platform::noHandle;
        std::string lastStep;
    };

    /** The folder that holds the last step of the path, made where missing and held by the tree until
        the next call, and the last step; or why none: the path is not one of plain names, or a folder
        cannot be had. */
    Expected<ParentFolder> parentFolderOf (const juce::String& relativePath);

    /** Notes the folders on the way to the steps' last one as given an entry, for sync() to flush
        where its sync does not reach the whole file system. */
    void noteChangedFoldersOf (const std::vector<std::string>& steps);

    /** Opens the folder that the first count steps name, one plain name at a time from the
        destination, making what is missing when asked. */
    OpenedFolder openFolderAt (const std::vector<std::string>& steps, size_t count, bool create) const;

    juce::File folder;
    platform::ScopedHandle root;
    Outcome opening;    // why the folder could not be opened, when it could not
    size_t longestName; // the folder's file system takes, asked once for the whole tree
    platform::Durability durability;
    std::set<std::vector<std::string>> changedFolders; // by their steps; the destination is the empty one
    BackgroundWriteback* writeback = nullptr;
    platform::ScopedHandle parent;        // the folder the last file was written into
    std::vector<std::string> parentSteps; // and its steps

    JUCE_DECLARE_NON_COPYABLE (DestinationTree)
};

/** Whether makeFolderIfMissing would make the folder: nothing stands at its path, not even a link to
    nothing, and the folder above it exists. */
bool canMakeFolder (const juce::File& folder);

/** Makes the folder when nothing stands at its path and the folder above it exists: that last folder
    only, as mkdir makes it, never through a link. Done when it was made; failed with the system's
    reason when the system refused it ("Permission denied"), with none when it was not to be made. */
Outcome makeFolderIfMissing (const juce::File& folder);

} // namespace thorne
