// Writing below the destination: never outside it, never in place of anything, never through a link.

#include "files/DestinationTree.h"
#include "TemporaryFolder.h"
#include "files/FolderPath.h"

#include <gtest/gtest.h>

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

    // A link in the destination, where the system can make one (JUCE built with MinGW cannot).
#if ! JUCE_WINDOWS
    ASSERT_TRUE (outside.createSymbolicLink (destination / "Link", false));
#endif

    thorne::DestinationTree tree (destination);
    ASSERT_TRUE (tree.isOpen());

    EXPECT_TRUE (tree.writeFile ("Sub/Deep/A.preset", text));
    EXPECT_EQ (contentOf (destination / "Sub/Deep/A.preset"), "written");

    for (const auto* refused : { "../escaped.preset", "Sub/../../escaped.preset", "./A.preset",
                                 "Sub//A.preset", "Mine.preset", "" })
        EXPECT_FALSE (tree.writeFile (refused, text)) << refused;
#if ! JUCE_WINDOWS
    EXPECT_FALSE (tree.writeFile ("Link/A.preset", text));
#endif

    EXPECT_EQ (contentOf (destination / "Mine.preset"), "the user's own");
    EXPECT_EQ (outside.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_FALSE ((temp / "escaped.preset").exists());
    EXPECT_TRUE (tree.sync());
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

TEST (FolderPath, ResolvesDotsAndTakesTildeAsAPlainCharacter)
{
    const juce::File working ("/work/here");
    const struct
    {
        const char* typed;
        const char* path;
    } cases[] = {
        { "S/sub/..", "/work/here/S" },
        { "S/E/.", "/work/here/S/E" },
        { "../up", "/work/up" },
        { "~root", "/work/here/~root" },
        { "~/x", "/work/here/~/x" },
        { "/abs//a/./b/../c/", "/abs/a/c" },
        { "/../..", "/" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (thorne::fileFromTypedPath (c.typed, working).getFullPathName(),
                   juce::File (native (c.path)).getFullPathName())
                << c.typed;

    EXPECT_EQ (thorne::withDotsResolved (juce::File ("/a/b/../c/.")).getFullPathName(),
               juce::File (native ("/a/c")).getFullPathName());
}
