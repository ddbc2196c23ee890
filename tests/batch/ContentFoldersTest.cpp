/*
 * Checks where the plug-ins' folders lie below a content root, and how that root is picked from a
 * program's arguments. The first test compares computed paths alone, while the other two build
 * real folders in a temporary place, because their answers depend on what exists on disk. The
 * argument cases share one set of folders and run through a single loop.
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
    // Nothing has been made below the temporary root yet, so the root itself comes back.
    EXPECT_EQ (content::thorne1PresetDir (root.get()), root.get());

    // Only existence is asked for: a plain file in the folder's place is taken as well.
    presets.create();
    EXPECT_EQ (content::thorne1PresetDir (root.get()), presets);

    // The plain file has to go first, as a folder cannot be made at a path that a file occupies.
    presets.deleteFile();
    presets.createDirectory();
    EXPECT_EQ (content::thorne1PresetDir (root.get()), presets);
}

TEST (ContentFolders, ReadsTheRootTheArgumentsNameOrSaysWhyItCannotBeUsed)
{
    TemporaryFolder temp;
    // Relative arguments are resolved against this folder; "c" lies beside it, so "../c" reaches
    // it only from here.
    const auto work = temp / "work";
    (work / "Halvorn").createDirectory();
    (temp / "c").createDirectory();
    writeTestFile (work / "file", "not a folder");
    const auto installed = juce::File (installedContentRoot());
    // One letter off "Halvorn" and never created. Given before a good folder it raises no problem,
    // since the last option wins; given alone it is reported.
    const auto missing = work / "Halvorm";

    const struct
    {
        juce::StringArray arguments;
        juce::File root;
        // True once the option appears before any "--", even if its folder is unusable and the
        // root stays the installed one.
        bool named;
        juce::String problem;
    } cases[] = {
        { {}, installed, false, {} },
        { { "--content-root", (temp / "c").getFullPathName() }, temp / "c", true, {} },
        { { "--content-root=Halvorn" }, work / "Halvorn", true, {} },
        { { "-psn_0_1", "--content-root", "../c" }, temp / "c", true, {} },
        { { "--content-root=Halvorm", "--content-root", "Halvorn" }, work / "Halvorn", true, {} },
        { { "--", "--content-root", "Halvorn" }, installed, false, {} }, // folders, after "--"
        { { "--content-root" }, installed, true, "--content-root needs a folder" },
        { { "--content-root=" }, installed, true, "--content-root needs a folder" },
        { { "--content-root", "Halvorm" },
          installed,
          true,
          "--content-root: no such folder: " + missing.getFullPathName() },
        { { "--content-root=file" },
          installed,
          true,
          "--content-root: not a folder: " + (work / "file").getFullPathName() },
    };

    for (const auto& c : cases)
    {
        const auto read = content::contentRootFromArguments (c.arguments, work);
        const auto what = c.arguments.joinIntoString (" ");
        EXPECT_EQ (read.root.getFullPathName(), c.root.getFullPathName()) << what;
        EXPECT_EQ (read.named, c.named) << what;
        EXPECT_EQ (read.problem, c.problem) << what;
    }
}
