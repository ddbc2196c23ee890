/*
 * Checks the paths chosen for the plug-ins' content, from fixed names below a root to the root
 * that arguments give; only the fallback test makes anything on disk, in a temporary folder of its
 * own.
 */
#include "batch/ContentFolders.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace thorne;

TEST (ContentFolders, NamesThePlugInFoldersBelowTheRoot)
{
    EXPECT_EQ (content::defaultRoot().getFullPathName(), installedContentRoot());

    const juce::File root ("/content");
    EXPECT_EQ (content::thorne2PresetDir (root).getFullPathName(), native ("/content/Thorne2/presets"));
    EXPECT_EQ (content::thorne1ClicksDir (root).getFullPathName(),
               native ("/content/Thorne - Pellowin/Clicks"));
    EXPECT_EQ (content::thorne2ClicksDir (root).getFullPathName(), native ("/content/Thorne2/Clicks"));
}

TEST (ContentFolders, FallsBackToTheRootWhileThorne1HasNoPresetsFolder)
{
    TemporaryFolder root;
    const auto presets = root / "Thorne - Pellowin/Presets";
    EXPECT_EQ (content::thorne1PresetDir (root.get()), root.get());

    // Only existence is asked for: a plain file in the folder's place is taken as well.
    presets.create();
    EXPECT_EQ (content::thorne1PresetDir (root.get()), presets);

    // The plain file has to go first, since no folder can be made while a file holds its name.
    presets.deleteFile();
    presets.createDirectory();
    EXPECT_EQ (content::thorne1PresetDir (root.get()), presets);
}

TEST (ContentFolders, TakesTheRootFromTheArgumentsThatNameOne)
{
    const juce::File working ("/work");
    // A relative root is resolved against the working folder, so "../c" from /work gives /c. The
    // option without a value leaves the installed root, and an unrelated argument before the
    // option is passed over.
    const struct
    {
        juce::StringArray arguments;
        juce::String root;
    } cases[] = {
        { {}, installedContentRoot() },
        { { "--content-root", "/content" }, native ("/content") },
        { { "--content-root=Halvorn" }, native ("/work/Halvorn") },
        { { "--content-root" }, installedContentRoot() },
        { { "-psn_0_1", "--content-root", "../c" }, native ("/c") },
    };

    // The expected root goes through juce::File too, so both sides are compared in the same
    // normalised form.
    for (const auto& c : cases)
        EXPECT_EQ (content::rootFromArguments (c.arguments, working).getFullPathName(),
                   juce::File (c.root).getFullPathName())
                << c.arguments.joinIntoString (" ");
}
