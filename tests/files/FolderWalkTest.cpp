/*
 * Walks small trees made on disk and checks the order of entries, hidden ones, an excluded folder
 * and folders that cannot be read. walkOf runs a whole walk and records its entries, and pathsOf
 * turns the records into a sorted list to compare. Sorting hides the order of the walk, so
 * expectEachFolderBeforeWhatLiesInIt takes the unsorted records.
 */
#include "files/FolderWalk.h"
#include "SystemReasons.h"
#include "TemporaryFolder.h"

#if ! JUCE_WINDOWS
#include "UnprivilegedUser.h"

#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
struct Walked
{
    juce::String path; // below the root, with "/" between levels; "" for the root
    bool folder = false, unreadable = false;
    thorne::platform::SystemError reason;
};

std::vector<Walked> walkOf (const juce::File& root, thorne::FolderWalk::Options options = {})
{
    std::vector<Walked> walked;
    // next() runs before the first entry is read, and the getters describe the current entry, so
    // all are read before the next step.
    for (thorne::FolderWalk walk (root, options); walk.next();)
        walked.push_back ({ withSlashes (walk.getRelativePath()), walk.isFolder(), walk.isUnreadable(),
                            walk.whyUnreadable().reason() });
    return walked;
}

juce::StringArray pathsOf (const std::vector<Walked>& walked)
{
    juce::StringArray paths;
    for (const auto& w : walked)
        paths.add (w.path + (w.folder ? "/" : ""));
    // The sort heeds case, so ".Hidden folder/" comes before ".hidden", and the expected lists
    // must be written in that order.
    paths.sort (false);
    return paths;
}

/** Every entry comes after the folder that holds it, whatever order the file system lists them in. */
void expectEachFolderBeforeWhatLiesInIt (const std::vector<Walked>& walked)
{
    std::map<juce::String, size_t> at;
    for (size_t i = 0; i < walked.size(); ++i)
        at[walked[i].path] = i;

    // For "A/B/c.preset" the parent is "A/B". A path without a slash is skipped: JUCE would return
    // it whole, making the entry its own parent.
    for (size_t i = 0; i < walked.size(); ++i)
        if (const auto parent = walked[i].path.upToLastOccurrenceOf ("/", false, false);
            walked[i].path.containsChar ('/'))
        {
            // Checked before at[parent] is read, since that would insert a missing parent at index
            // 0 and let the comparison pass for later entries.
            ASSERT_EQ (at.count (parent), 1u) << walked[i].path;
            EXPECT_LT (at[parent], i) << walked[i].path;
        }
}
} // namespace

TEST (FolderWalk, YieldsEachFolderBeforeWhatLiesInItAndHiddenEntriesOnlyWhenAsked)
{
    TemporaryFolder temp;
    for (const auto* file : { "A/B/c.preset", "A/d.preset", "e.preset", ".hidden", ".Hidden folder/x" })
        writeTestFile (temp / file, "x");

    const auto visible = walkOf (temp.get());
    EXPECT_EQ (pathsOf (visible), juce::StringArray ("A/", "A/B/", "A/B/c.preset", "A/d.preset", "e.preset"));
    expectEachFolderBeforeWhatLiesInIt (visible);

    const auto all = walkOf (temp.get(), { true, {} });
    EXPECT_EQ (pathsOf (all), juce::StringArray (".Hidden folder/", ".Hidden folder/x", ".hidden", "A/",
                                                 "A/B/", "A/B/c.preset", "A/d.preset", "e.preset"));
    expectEachFolderBeforeWhatLiesInIt (all);
}

TEST (FolderWalk, LeavesOutTheFolderItIsToldToWithEverythingInIt)
{
    TemporaryFolder temp;
    writeTestFile (temp / "Kept/a.preset", "x");
    writeTestFile (temp / "Destination/Sub/b.preset", "x");
    // The folder to leave out is given as an open handle, which has to outlive the walk.
    const thorne::platform::ScopedHandle excluded (thorne::platform::openFolder (temp / "Destination"));
    ASSERT_TRUE (excluded.isOpen());

    EXPECT_EQ (pathsOf (walkOf (temp.get(), { false, excluded.get() })),
               juce::StringArray ("Kept/", "Kept/a.preset"));
}

TEST (FolderWalk, YieldsAFolderItCannotReadMarkedWithTheSystemsReasonAndNothingBelowIt)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows has no POSIX file modes, and Wine run as root ignores them";
#else
    TemporaryFolder temp;
    writeTestFile (temp / "Open/a.preset", "x");
    writeTestFile (temp / "Locked/b.preset", "x");
    // The unprivileged user must be able to list the root, or the walk would not get as far as
    // "Locked".
    ASSERT_EQ (chmod (temp.get().getFullPathName().toRawUTF8(), 0755), 0);
    ASSERT_EQ (chmod ((temp / "Locked").getFullPathName().toRawUTF8(), 0), 0);

    std::vector<Walked> walked, ofTheRoot;
    {
        // Root reads a folder whatever its mode, so both walks run inside this scope; the mode is
        // restored after it, as chmod needs the owner or a privileged user.
        ScopedUnprivilegedUser nobody;
        walked = walkOf (temp.get());
        ofTheRoot = walkOf (temp / "Locked");
    }
    ASSERT_EQ (chmod ((temp / "Locked").getFullPathName().toRawUTF8(), 0755), 0);

    EXPECT_EQ (pathsOf (walked), juce::StringArray ("Locked/", "Open/", "Open/a.preset"));
    for (const auto& w : walked)
    {
        EXPECT_EQ (w.unreadable, w.path == "Locked") << w.path;
        EXPECT_EQ (w.reason.code, w.unreadable ? systemReasons::permissionDenied.code : 0u) << w.path;
    }

    // A root that cannot be read is yielded itself, marked as well.
    ASSERT_EQ (ofTheRoot.size(), 1u);
    EXPECT_EQ (ofTheRoot[0].path, "");
    EXPECT_TRUE (ofTheRoot[0].unreadable);
    EXPECT_EQ (ofTheRoot[0].reason.code, systemReasons::permissionDenied.code);
#endif
}
