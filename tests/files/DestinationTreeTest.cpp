// Writing below the destination: never outside it, never in place of anything, never through a link.

#include "files/DestinationTree.h"
#include "TemporaryFolder.h"
#include "files/FolderWalk.h"
#include "files/platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#if ! JUCE_WINDOWS
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace
{
const thorne::ContentWriter text = [] (thorne::TextSink& sink) { sink.write ("written"); };

juce::String contentOf (const juce::File& file)
{
    return file.loadFileAsString();
}
} // namespace

TEST (DestinationTree, WritesOnlyBelowItselfThroughPlainNames)
{
    TemporaryFolder temp;
    const auto destination = temp / "destination", outside = temp / "outside";
    destination.createDirectory();
    outside.createDirectory();
    writeTestFile (destination / "Mine.preset", "the user's own");

    ASSERT_TRUE (makeFolderLink (outside, destination / "Link"));

    thorne::DestinationTree tree (destination);
    ASSERT_TRUE (tree.isOpen());

    EXPECT_TRUE (tree.writeFile ("Sub/Deep/A.preset", text));
    EXPECT_EQ (contentOf (destination / "Sub/Deep/A.preset"), "written");

    for (const auto* refused : { "../escaped.preset", "Sub/../../escaped.preset", "./A.preset",
                                 "Sub//A.preset", "Mine.preset", "" })
        EXPECT_FALSE (tree.writeFile (refused, text)) << refused;
    EXPECT_FALSE (tree.writeFile ("Link/A.preset", text));

#if ! JUCE_WINDOWS
    // A link to nothing stands where a folder would be made: neither followed nor made at its target.
    ASSERT_TRUE (makeFolderLink (temp / "nowhere", destination / "Dangling"));
    EXPECT_FALSE (tree.writeFile ("Dangling/A.preset", text));
    EXPECT_FALSE ((temp / "nowhere").exists());
#endif

    EXPECT_EQ (contentOf (destination / "Mine.preset"), "the user's own");
    EXPECT_EQ (outside.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_FALSE ((temp / "escaped.preset").exists());
    EXPECT_TRUE (tree.sync());
}

TEST (DestinationTree, RefusesNamesTheSystemsFoldersCannotHoldAndNamesThemBelowItself)
{
    // Windows drops a trailing dot or space and keeps ":" and "?" out of names; the POSIX systems hold
    // them all. Whatever a step holds, the log's path has the destination in front.
    TemporaryFolder temp;
    const auto destination = temp / "destination";
    destination.createDirectory();
    thorne::DestinationTree tree (destination);

    for (const juce::String relativePath :
         { "Kit./A.preset", "Kit /A.preset", "C:Kit/A.preset", "Ok/A?.preset" })
    {
        EXPECT_EQ (tree.fileAt (relativePath).getFullPathName(),
                   destination.getFullPathName() + juce::File::getSeparatorString() + native (relativePath));
#if JUCE_WINDOWS
        EXPECT_FALSE (tree.writeFile (relativePath, text)) << relativePath;
#else
        EXPECT_TRUE (tree.writeFile (relativePath, text)) << relativePath;
#endif
    }

#if JUCE_WINDOWS
    // Refused before anything was made.
    EXPECT_EQ (destination.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
#endif
}

TEST (DestinationTree, KeepsWritingWhereALinkLedWhenItIsTurnedAtAnyPathLength)
{
    // A destination reached through a link, at a path longer than Windows' 260 characters: the link
    // turned to another folder between two documents sends nothing there.
    TemporaryFolder temp;
    auto deep = temp.get();
    while (deep.getFullPathName().length() < 300)
        deep = deep / juce::String::repeatedString ("d", 60);
    const auto real = deep / "real", other = deep / "other", link = deep / "link";
    ASSERT_TRUE (real.createDirectory());
    ASSERT_TRUE (other.createDirectory());
    ASSERT_TRUE (makeFolderLink (real, link));

    thorne::DestinationTree tree (link);
    ASSERT_TRUE (tree.isOpen());
    ASSERT_TRUE (tree.writeFile ("A.preset", text));
    ASSERT_TRUE ((link / "A.preset").existsAsFile());

#if JUCE_WINDOWS
    ASSERT_TRUE (runUnixCommand ({ "/bin/ln", "-sfn", "--", other.getFullPathName(), link.getFullPathName() },
                                 [&link] { return ! (link / "A.preset").exists(); }));
#else
    ASSERT_EQ (std::remove (link.getFullPathName().toRawUTF8()), 0);
    ASSERT_TRUE (other.createSymbolicLink (link, false));
#endif

    EXPECT_TRUE (tree.writeFile ("B.preset", text));
    EXPECT_TRUE (tree.writeFile ("Sub/C.preset", text));
    EXPECT_EQ (other.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (contentOf (real / "B.preset"), "written");
    EXPECT_EQ (contentOf (real / "Sub/C.preset"), "written");
    EXPECT_TRUE (tree.sync());
}

TEST (DestinationTree, RefusesAFolderReplacedByALinkMidway)
{
    // The link leads to another folder, or back to the very folder the tree wrote into, now outside.
    for (const bool toTheMovedFolder : { false, true })
    {
        SCOPED_TRACE (toTheMovedFolder ? "link to the moved folder" : "link to another folder");
        TemporaryFolder temp;
        const auto destination = temp / "destination", outside = temp / "outside", moved = temp / "moved";
        destination.createDirectory();
        outside.createDirectory();
        thorne::DestinationTree tree (destination);
        ASSERT_TRUE (tree.writeFile ("Sub/A.preset", text));

#if JUCE_WINDOWS
        // The tree holds the folder it last wrote into, which no Windows program can then move.
        EXPECT_FALSE ((destination / "Sub").moveFileTo (moved));
#endif

        // Between two documents, the folder is moved away and a link put in its place.
        ASSERT_TRUE (moveAsAnotherProgram (destination / "Sub", moved));
        ASSERT_TRUE (makeFolderLink (toTheMovedFolder ? moved : outside, destination / "Sub"));

        EXPECT_FALSE (tree.writeFile ("Sub/B.preset", text));
        EXPECT_FALSE (tree.writeFile ("Sub/Deep/C.preset", text));
        EXPECT_EQ (outside.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
        EXPECT_EQ (moved.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
        EXPECT_EQ (contentOf (moved / "A.preset"), "written");
        EXPECT_TRUE (tree.writeFile ("Other/D.preset", text));
    }
}

TEST (DestinationTree, KeepsWritingIntoTheFolderItOpenedWhenItsPathChanges)
{
#if JUCE_WINDOWS
    // Windows refuses to rename a folder held open without delete sharing; Wine does not.
    GTEST_SKIP() << "Wine does not refuse to rename a folder held open, and JUCE built with MinGW "
                    "cannot make symbolic links";
#else
    TemporaryFolder temp;
    const auto destination = temp / "destination";
    destination.createDirectory();
    thorne::DestinationTree tree (destination);

    // The destination renamed and a link to somewhere else put in its place: writes still go where the
    // batch began, never through the link.
    ASSERT_TRUE (destination.moveFileTo (temp / "moved"));
    (temp / "elsewhere").createDirectory();
    ASSERT_TRUE ((temp / "elsewhere").createSymbolicLink (destination, false));

    EXPECT_TRUE (tree.writeFile ("A.preset", text));
    EXPECT_EQ (contentOf (temp / "moved/A.preset"), "written");
    EXPECT_FALSE ((temp / "elsewhere/A.preset").exists());
#endif
}

TEST (DestinationTree, TellsWhatStandsAtAPathAndMakesTheFolderThereAtAnyLength)
{
    // Deeper than Windows' 260 characters, past which juce::File's own calls find nothing unless the
    // system has been set to take longer paths: what decides whether a folder is converted, or made,
    // asks the file layer.
    TemporaryFolder temp;
    auto deep = temp.get();
    while (deep.getFullPathName().length() < 300)
        deep = deep / juce::String::repeatedString ("d", 60);
    ASSERT_TRUE (deep.createDirectory());
    writeTestFile (deep / "file.preset", "a file");
    ASSERT_TRUE (makeFolderLink (deep, deep / "link"));

    using thorne::platform::Standing;
    const struct
    {
        const char* name;
        Standing standing;
    } cases[] = { { "", Standing::folder },
                  { "file.preset", Standing::somethingElse },
                  { "link", Standing::folder },
                  { "missing", Standing::nothing },
                  { "missing/deeper", Standing::nothing },
                  { "file.preset/below", Standing::nothing } };

    for (const auto& c : cases)
    {
        const auto path = juce::String (c.name).isEmpty() ? deep : deep / c.name;
        EXPECT_EQ (thorne::platform::whatStandsAt (path), c.standing) << c.name;
        EXPECT_EQ (thorne::canMakeFolder (path), juce::String (c.name) == "missing") << c.name;
    }

    EXPECT_TRUE (thorne::makeFolderIfMissing (deep / "missing"));
    EXPECT_TRUE (thorne::platform::isFolderAt (deep / "missing"));
    EXPECT_FALSE (thorne::makeFolderIfMissing (deep / "missing"));
}

TEST (DestinationTree, OneBatchHoldsTheFolderUntilItsTreeAndEveryBranchAreClosed)
{
    // However the folder is reached (here through a link as well), one tree at a time holds it, and
    // only a tree that holds it lets go: asking takes nothing. Held or not, a look at what the
    // destination holds finds nothing.
    TemporaryFolder temp;
    const auto destination = temp / "destination";
    destination.createDirectory();
    ASSERT_TRUE (makeFolderLink (destination, temp / "link"));

    const auto nothingVisibleIn = [&destination]
    {
        const thorne::platform::ScopedHandle folder (thorne::platform::openFolder (destination));
        const auto entries = thorne::countVisibleEntries (folder.get());
        return entries.outcome && entries.visible == 0;
    };

    auto batch = std::make_unique<thorne::DestinationTree> (destination);
    const thorne::DestinationTree asking (temp / "link");
    EXPECT_FALSE (asking.isHeldByABatch());
    ASSERT_TRUE (batch->holdForBatch());

    for (const auto* path : { "destination", "link" })
    {
        thorne::DestinationTree second (temp / path);
        EXPECT_TRUE (second.isHeldByABatch()) << path;
        EXPECT_FALSE (second.holdForBatch()) << path;
    }
    EXPECT_TRUE (nothingVisibleIn());

    // A branch writes on for its batch after the tree it came from is gone, and holds the folder so.
    auto branch = thorne::DestinationTree::branchOf (*batch);
    batch.reset();
    EXPECT_TRUE (asking.isHeldByABatch());
    EXPECT_TRUE (branch->writeFile ("A.preset", text));
    branch.reset();

    EXPECT_FALSE (asking.isHeldByABatch());
    {
        thorne::DestinationTree next (destination);
        EXPECT_TRUE (next.holdForBatch());
    }

    // What held it is gone with the last holder, hidden or not.
    EXPECT_EQ (destination.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST (DestinationTree, AProgramStartedWhileTheFolderIsHeldDoesNotKeepItHeld)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "a Windows handle is inherited only when made inheritable, and the file layer makes none "
                    "so; Wine starts a Unix program without the handles of the Windows one";
#else
    TemporaryFolder temp;
    const auto destination = temp / "destination";
    destination.createDirectory();
    auto batch = std::make_unique<thorne::DestinationTree> (destination);
    ASSERT_TRUE (batch->holdForBatch());

    // A program that runs on after the batch (a file manager shown the presets, say). The pipe's writing
    // end closes as the program starts, so once the pipe reads as ended the program holds only the
    // descriptors it inherited.
    int started[2];
    ASSERT_EQ (pipe2 (started, O_CLOEXEC), 0);
    const auto child = fork();
    if (child == 0)
    {
        execlp ("sleep", "sleep", "30", nullptr);
        _exit (127);
    }
    ::close (started[1]);
    char byte;
    EXPECT_EQ (::read (started[0], &byte, 1), 0);
    ::close (started[0]);

    batch.reset();
    thorne::DestinationTree next (destination);
    EXPECT_TRUE (next.holdForBatch());
    EXPECT_EQ (waitpid (child, nullptr, WNOHANG), 0) << "the program ended before the folder was asked";

    ::kill (child, SIGKILL);
    waitpid (child, nullptr, 0);
#endif
}
