/*
 * Most tests run the converter as a child process over small source, content and destination
 * folders made fresh for the test, then compare its exit status, its log on standard output, its
 * summary or error on standard error and the files left on disk. Across them, status 0 stands for
 * a complete run, 1 for a run that finished with something to report and 2 for a request that was
 * refused. Snapshots taken before a run and compared afterwards show that refusals, dry runs and
 * verify passes change nothing. One test calls the argument parser in-process instead, and one
 * compares the help text with the README.
 */
#include "cli/CommandLine.h"
#include "ConverterProcess.h"
#include "PresetBytes.h"
#include "PresetFixture.h"
#include "SpecialFiles.h"
#include "SystemReasons.h"
#include "TemporaryFolder.h"
#include "batch/ContentFolders.h"
#include "batch/PresetBatch.h"
#include "translation/Messages.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
// The two presets and two samples made here set the counts that the tests expect: converted as
// they stand, they give 2 presets, 1 sample substituted and none missing. A preset or sample added
// here shifts the summaries compared word for word below.
class CommandLineTest : public testing::Test
{
protected:
    CommandLineTest()
    {
        // The samples stand in two different folders below the clicks folder, which is what leaves
        // one of the two to be counted as substituted rather than both found alike.
        writeTestFile (clicks1 / "Factory/Kick.wav", "kick sample");
        writeTestFile (clicks1 / "Moved/Snare.wav", "snare sample");

        // Both presets share these values and differ only in the sample they name.
        std::vector<float> values (784, 0.0f);
        values[0] = 1.0f;
        values[770] = 6.0f;
        writeTestFile (source / "Kick.preset", thorneOnePresetBytes (values, "Kick.wav"));
        writeTestFile (source / "Drums/Snare.preset", thorneOnePresetBytes (values, "Snare.wav"));
        // Made empty up front, because several tests need a destination that exists already; those
        // that want one still to be made use another name below temp.
        destination.createDirectory();
    }

    // The content root is always given, so these runs do not depend on whether the plug-ins'
    // content is installed on the machine. Tests put a further option at the front or after the
    // second element; between the first and second it would be taken for the content folder.
    std::vector<std::string> convertArguments (const juce::File& to)
    {
        return { "--content-root", root.getFullPathName().toStdString(),
                 source.getFullPathName().toStdString(), to.getFullPathName().toStdString() };
    }

    // Declared first because members are initialised in order of declaration and the paths below
    // are built from it. It is also destroyed last.
    TemporaryFolder temp;
    const juce::File root = temp / "Halvorn";
    const juce::File clicks1 = thorne::content::thorne1ClicksDir (root);
    const juce::File source = temp / "source";
    const juce::File destination = temp / "destination";
};
} // namespace

TEST_F (CommandLineTest, WritesWhatTheWindowsBatchWrites)
{
    // No sample of this name exists, so this preset is converted but counted with a missing
    // sample. That alone makes the exit status 1 with no preset failed.
    writeTestFile (source / "Drums/Lost.preset", thorneOnePresetBytes ({}, "Lost.wav"));

    const auto run = runConverter (temp.get(), convertArguments (destination));

    // The core's batch, which the window's panel runs, in this process over the same folders (the
    // window tests compare the panel itself with the command line).
    const auto windowDestination = temp / "window";
    // A separate destination, since the first now holds the converter's own output and the two
    // trees are to be compared.
    windowDestination.createDirectory();
    juce::String windowLog;
    // The same content root as the child process was given, so that both batches find the same
    // samples. The callback joins the pieces of the log in the order they arrive.
    EXPECT_EQ (thorne::convertPresetTree (source, windowDestination, thorne::conversionSettingsFor (root),
                                          [&windowLog] (const juce::String& t) { windowLog += t; })
                       .outcome,
               thorne::BatchOutcome::ran);

    // The command line ends its log with a line break that the batch's own log does not have.
    EXPECT_EQ (run.out, (windowLog + "\n").toStdString());
    EXPECT_EQ (treeOf (destination), treeOf (windowDestination));
    // Folders count as entries too: three documents and the folder "Drums" make 4. The check also
    // keeps the comparison above from passing on two empty trees.
    EXPECT_EQ (treeOf (destination).size(), 4u);
    EXPECT_EQ (run.err, "3 presets converted, 0 failed, 1 sample substituted, 1 sample missing\n");
    EXPECT_EQ (run.status, 1); // "Lost.wav" is missing
}

TEST_F (CommandLineTest, ExitsWithZeroWhenEverythingConverted)
{
    const auto run = runConverter (temp.get(), convertArguments (destination));

    EXPECT_EQ (run.status, 0) << run.out << run.err;
    EXPECT_EQ (run.err, "2 presets converted, 0 failed, 1 sample substituted, 0 samples missing\n");
    EXPECT_TRUE (juce::String (run.out).endsWith ("done.\n"));
}

TEST_F (CommandLineTest, ExitsWithOneWhenAPresetFails)
{
    // A file with a preset's name but not its content. The other two presets are still converted,
    // so the run ends with 1, for a batch that ran, and not 2, for one that was refused.
    writeTestFile (source / "Broken.preset", "not a preset");

    const auto run = runConverter (temp.get(), convertArguments (destination));

    EXPECT_EQ (run.status, 1);
    EXPECT_NE (run.out.find ("ERROR : Not a valid Thorne 1 preset : "), std::string::npos);
    EXPECT_EQ (run.err, "2 presets converted, 1 failed, 1 sample substituted, 0 samples missing\n");
}

TEST_F (CommandLineTest, RefusesADestinationThatIsNotEmptyAndTouchesNothing)
{
    writeTestFile (destination / "keep.txt", "mine");
    // Taken of the whole temporary folder and not just the destination, so that a change to the
    // source or the content would show as well.
    const auto before = treeOf (temp.get());

    const auto run = runConverter (temp.get(), convertArguments (destination));

    EXPECT_EQ (run.status, 2);
    EXPECT_EQ (run.out, "");
    EXPECT_EQ (run.err,
               "thorne-preset-convert: The destination folder is not empty. Please select an empty one!\n");
    EXPECT_EQ (treeOf (temp.get()), before);
}

TEST_F (CommandLineTest, ContinuesAStoppedBatchOnlyWhenAskedAndOnlyIfItHoldsNothingElse)
{
    // Not made here: the converter makes it, as the folder above it exists.
    const auto reference = temp / "reference";
    // The rest of the test copies and compares this tree, so there is no point in going on without
    // it.
    ASSERT_EQ (runConverter (temp.get(), convertArguments (reference)).status, 0);

    // What a batch stopped after its first preset leaves.
    ASSERT_TRUE (reference.copyDirectoryTo (destination));
    // Leaves "Kick.preset" and the folder "Drums", now empty: one document of two, and nothing
    // that the source would not have produced.
    ASSERT_TRUE ((destination / "Drums/Snare.preset").deleteFile());
    const auto before = treeOf (destination);

    auto arguments = convertArguments (destination);
    // Without the option a stopped batch is refused too, but with its own message, which tells the
    // user how to go on.
    const auto refused = runConverter (temp.get(), arguments);
    EXPECT_EQ (refused.status, 2);
    EXPECT_EQ (refused.out, "");
    EXPECT_EQ (refused.err, "thorne-preset-convert: The destination folder holds a stopped batch of this "
                            "source: --continue continues it.\n");
    EXPECT_EQ (treeOf (destination), before);

    // The same list, now with the option, is used again for the last run below.
    arguments.insert (arguments.begin(), "--continue");
    const auto continued = runConverter (temp.get(), arguments);
    EXPECT_EQ (continued.status, 0) << continued.err;
    EXPECT_TRUE (juce::String (continued.out).contains ("> already converted Kick.preset\n"))
            << continued.out;
    EXPECT_TRUE (
            juce::String (continued.out).contains ("> converting " + native ("Drums/Snare.preset") + "\n"))
            << continued.out;
    // Together with the line about the preset already converted, this shows that the first
    // document was passed over and not converted a second time.
    EXPECT_FALSE (juce::String (continued.out).contains ("> converting Kick.preset")) << continued.out;
    EXPECT_TRUE (juce::String (continued.out).endsWith ("done.\n"));
    // The document found in place is counted apart: 1 converted and 1 already converted make up
    // the 2 presets of the source.
    EXPECT_EQ (
            continued.err,
            "1 preset converted, 0 failed, 1 sample substituted, 0 samples missing, 1 already converted\n");
    // A batch stopped and continued has to end with the same tree, byte for byte, as one that ran
    // through.
    EXPECT_EQ (treeOf (destination), treeOf (reference));

    // One file of the user's makes it a destination that is not empty, --continue or not.
    writeTestFile (destination / "Drums/notes.txt", "mine");
    const auto withFile = treeOf (destination);
    const auto busy = runConverter (temp.get(), arguments);
    EXPECT_EQ (busy.status, 2);
    EXPECT_EQ (busy.err,
               "thorne-preset-convert: The destination folder is not empty. Please select an empty one!\n");
    EXPECT_EQ (treeOf (destination), withFile);
}

// A dry run prints what the batch prints, exits as it exits, and makes, writes and changes nothing:
// neither a destination still to be made nor an empty one.
TEST_F (CommandLineTest, ADryRunPrintsTheBatchsLogAndTouchesNothing)
{
    writeTestFile (source / "Drums/Lost.preset", thorneOnePresetBytes ({}, "Lost.wav"));
    writeTestFile (source / "Broken.preset", "not a preset");
    // A folder whose own name ends in ".preset", to show that the dry run treats it as the batch
    // does.
    writeTestFile (source / "Kit.preset/Hat.preset", thorneOnePresetBytes ({}, "Kick.wav"));

    // A real batch over the same source gives the log, status and summary that the dry run has to
    // foretell.
    const auto reference = temp / "reference";
    const auto batch = runConverter (temp.get(), convertArguments (reference));
    ASSERT_EQ (batch.status, 1) << batch.err; // "Lost.wav" is missing, "Broken.preset" not a preset
    // The bytes of the documents alone. treeOf gives a folder the content "<folder>", whose 8
    // characters would otherwise be added for each folder.
    uint64_t written = 0;
    for (const auto& [path, content] : treeOf (reference))
        written += content == "<folder>" ? 0 : content.size();

    // Stays unmade, so that the loop covers both a destination that exists and one the batch would
    // have to make.
    const auto fresh = temp / "fresh";
    // Set long ago where JUCE can set a folder's time (not on Windows), so that an entry made and
    // removed within one tick of the system's clock would show too.
    static_cast<void> (destination.setLastModificationTime (juce::Time (2001, 0, 1, 0, 0)));
    // Read back rather than taken as the time just set, because setting it may have had no effect.
    const auto before = destination.getLastModificationTime();

    for (const auto& to : { destination, fresh })
    {
        auto arguments = convertArguments (to);
        // Goes after "--content-root" and its folder, just before the source. The refusal at the
        // end of the test has the option in front instead, so both places are tried.
        arguments.insert (arguments.begin() + 2, "--dry-run");
        const auto run = runConverter (temp.get(), arguments);

        EXPECT_EQ (run.status, batch.status) << run.err;
        EXPECT_EQ (run.out, batch.out);
        // The summary is quoted in the middle of a line, so its own line break has to go first.
        const auto summary = juce::String (batch.err).trimEnd();
        // Only the start and the end of the message are compared, since the number of free bytes
        // between them depends on the machine and the moment.
        EXPECT_TRUE (juce::String (run.err).startsWith (
                "Dry run, nothing written; the batch would end with \"" + summary +
                "\"; its documents would take " + juce::String (written) +
                " bytes, and the destination's file system has "))
                << run.err;
        EXPECT_TRUE (juce::String (run.err).endsWith (" bytes free\n")) << run.err;
    }

    EXPECT_FALSE (fresh.exists());
    EXPECT_TRUE (treeOf (destination).empty());
    // Adding or removing an entry would renew the folder's time, so this catches a trial file that
    // was made and cleaned up again, which the empty tree alone would not show.
    EXPECT_EQ (destination.getLastModificationTime(), before);

    // The batch's refusals are the dry run's, in the same words.
    writeTestFile (destination / "keep.txt", "mine");
    auto arguments = convertArguments (destination);
    arguments.insert (arguments.begin(), "--dry-run");
    const auto refused = runConverter (temp.get(), arguments);
    EXPECT_EQ (refused.status, 2);
    EXPECT_EQ (refused.out, "");
    EXPECT_EQ (refused.err,
               "thorne-preset-convert: The destination folder is not empty. Please select an empty one!\n");
}

// The library is first verified as converted, then damaged in five places that each need a
// different check to be noticed, and verified again.
TEST_F (CommandLineTest, VerifiesALibraryByteForByteAndNamesEveryDocumentThatDoesNotMatch)
{
    std::vector<float> values (784, 0.0f);
    for (const auto* name : { "Hat", "Tom", "Clap" })
    {
        // The values run 0.125, 0.25 and 0.375. If two documents were equal, putting one in the
        // other's place below would go unnoticed.
        values[772] += 0.125f; // each its own drive, so that no two documents are alike
        writeTestFile (source / ("Drums/" + juce::String (name) + ".preset"), thorneOnePresetBytes (values));
    }

    const auto converted = runConverter (temp.get(), convertArguments (destination));
    ASSERT_EQ (converted.status, 0) << converted.err;

    auto arguments = convertArguments (destination);
    arguments.insert (arguments.begin(), "--verify");

    // A library just converted: its log as the batch's, each preset verified where it was converted.
    const auto passed = runConverter (temp.get(), arguments);
    EXPECT_EQ (passed.status, 0) << passed.out << passed.err;
    // Apart from the verb the two logs are the same text, so the expected one is made from the
    // batch's by replacing it.
    EXPECT_EQ (juce::String (passed.out),
               juce::String (converted.out).replace ("> converting ", "> verifying "));
    EXPECT_EQ (passed.err, "5 documents match, 0 differ, 0 missing, 0 not files, 0 stray entries, 0 presets "
                           "failed, 1 sample substituted, 0 samples missing\n");

    // The first four are places where the source has a preset. The fifth, "Extra.preset", matches
    // none and so is a stray entry, however valid its content.
    const auto kick = destination / "Kick.preset", snare = destination / "Drums/Snare.preset",
               hat = destination / "Drums/Hat.preset", tom = destination / "Drums/Tom.preset",
               stray = destination / "Drums/Extra.preset";
    // One bit flipped in the middle: the size stays the same, so only a comparison of the content
    // finds it.
    auto changed = contentOf (kick);
    changed[changed.size() / 2] ^= 1;
    ASSERT_TRUE (kick.replaceWithData (changed.data(), changed.size()));
    // One byte short at the end: what is left matches, so the length has to be compared as well.
    const auto cut = contentOf (snare);
    ASSERT_TRUE (snare.replaceWithData (cut.data(), cut.size() - 1));
    ASSERT_TRUE (tom.deleteFile());
    // A valid document in the wrong place. It has to be compared with what its own preset gives,
    // and being readable is not enough.
    ASSERT_TRUE ((destination / "Drums/Clap.preset").copyFileTo (hat));
    writeTestFile (stray, contentOf (destination / "Drums/Clap.preset"));

    // Marked by a time no write of today's gives, which a document written again would not keep.
    const juce::Time marked (2001, 0, 1, 0, 0);
    // Done after the damage, since those writes would have renewed the times. "Tom.preset" is left
    // out because it no longer exists.
    for (const auto& file : { kick, snare, hat, stray, destination / "Drums/Clap.preset" })
        ASSERT_TRUE (file.setLastModificationTime (marked));
    // Times are part of this snapshot, so that even a document rewritten with the same bytes would
    // show.
    const auto before = treeWithTimesOf (temp.get());

    const auto failed = runConverter (temp.get(), arguments);
    EXPECT_EQ (failed.status, 1);
    const juce::String out (failed.out);

    // The lines are built by the program's own message functions, so this test checks which
    // document gets which finding and leaves the wording to them.
    for (const auto& line :
         { thorne::messages::documentDiffers (kick), thorne::messages::documentDiffers (snare),
           thorne::messages::documentDiffers (hat), thorne::messages::documentMissing (tom),
           thorne::messages::strayEntry (stray) })
        EXPECT_TRUE (out.contains (line)) << line << out;

    EXPECT_TRUE (out.endsWith ("done.\n")) << out;
    // The five documents add up as 1 matching ("Clap"), 3 differing ("Kick", "Snare", "Hat") and 1
    // missing ("Tom"). The stray entry is counted beside them.
    EXPECT_EQ (failed.err, "1 document matches, 3 differ, 1 missing, 0 not files, 1 stray entry, 0 presets "
                           "failed, 1 sample substituted, 0 samples missing\n");
    EXPECT_EQ (treeWithTimesOf (temp.get()), before);
}

TEST_F (CommandLineTest, RefusesWhatCannotBeVerifiedOrContinuedAndWritesNothing)
{
    ASSERT_EQ (runConverter (temp.get(), convertArguments (destination)).status, 0);
    // One folder exists and holds nothing, the other does not exist at all; each has its own
    // refusal.
    const auto empty = temp / "empty", missing = temp / "missing";
    empty.createDirectory();

#if ! JUCE_WINDOWS
    // A stopped batch, but for a pipe where its first document stands.
    const auto piped = temp / "piped";
    ASSERT_TRUE (destination.copyDirectoryTo (piped));
    ASSERT_TRUE ((piped / "Drums/Snare.preset").deleteFile());
    // The document has to go first, as a pipe cannot be made under a name already in use.
    ASSERT_TRUE ((piped / "Kick.preset").deleteFile());
    ASSERT_TRUE (makePipe (piped / "Kick.preset"));
#endif

    // The message stands here without the program's name, which the loop adds. An empty one marks
    // the case where the pass is not refused but runs and reports its findings in the log, with
    // status 1.
    const struct
    {
        const char* option;
        juce::File to;
        juce::String err;
    } cases[] = {
        { "--verify", empty, thorne::messages::nothingToVerify (empty) },
        { "--verify", missing, thorne::messages::noSuchFolder ("DESTINATION", missing) },
#if ! JUCE_WINDOWS
        { "--continue", piped, thorne::messages::notAFileAtDocumentPlace (piped / "Kick.preset") },
        { "--verify", piped, {} },
#endif
    };

    for (const auto& c : cases)
    {
        const auto before = treeWithTimesOf (temp.get());
        auto arguments = convertArguments (c.to);
        arguments.insert (arguments.begin(), c.option);

        // Opening a pipe to read waits until something opens it to write, and nothing here does. A
        // converter that opened it like a file would hang on this line.
        const auto run = runConverter (temp.get(), arguments);

        // A verify pass names a pipe at a document's place as the document's own error, waiting on none.
        if (c.err.isEmpty())
        {
            EXPECT_EQ (run.status, 1) << c.to.getFullPathName();
            EXPECT_TRUE (juce::String (run.out).contains (
                    thorne::messages::documentNotAFile (c.to / "Kick.preset")));
            // The second document is still looked for after the pipe, so one bad entry does not
            // end the pass.
            EXPECT_TRUE (juce::String (run.out).contains (
                    thorne::messages::documentMissing (c.to / "Drums/Snare.preset")));
        }
        else
        {
            EXPECT_EQ (run.status, 2) << c.to.getFullPathName();
            EXPECT_EQ (run.out, "");
            EXPECT_EQ (run.err, ("thorne-preset-convert: " + c.err + "\n").toStdString());
        }

        EXPECT_EQ (treeWithTimesOf (temp.get()), before) << c.to.getFullPathName();
    }
}

TEST_F (CommandLineTest, MakesANewDestinationOnlyInAFolderThatExists)
{
    // Each case: the DESTINATION typed, and whether the batch makes it and converts into it, or refuses
    // it with its reason and makes nothing; whether it runs as a user that a folder's mode refuses.
    const struct
    {
        // Taken relative to the temporary folder, which is the converter's working folder.
        const char* typed;
        int status;
        std::string err;
        bool asAnotherUser;
    } cases[] = {
        { "new", 0, "2 presets converted, 0 failed, 1 sample substituted, 0 samples missing\n", false },
        { "missing/new", 2,
          "thorne-preset-convert: DESTINATION: The folder to make the destination in does not exist: " +
                  (temp / "missing").getFullPathName().toStdString() + "\n",
          false },
#if ! JUCE_WINDOWS
        { "read-only/new", 2,
          "thorne-preset-convert: DESTINATION: The destination folder could not be made" +
                  systemReasons::shownAtTheEnd (systemReasons::permissionDenied).toStdString() + ": " +
                  (temp / "read-only/new").getFullPathName().toStdString() + "\n",
          true },
#endif
    };

#if ! JUCE_WINDOWS
    // Root may write anywhere: the converter then runs as "nobody", who may read the rest.
    (temp / "read-only").createDirectory();
    // The other user has to be able to enter the temporary folder and read the source and content
    // in it. Otherwise the run would fail for that reason and not for the one being tested.
    ASSERT_EQ (chmod (temp.get().getFullPathName().toRawUTF8(), 0755), 0);
    // Readable and enterable but not writable, so that making "new" inside it is what fails.
    ASSERT_EQ (chmod ((temp / "read-only").getFullPathName().toRawUTF8(), 0555), 0);
    // Run in the child before the converter starts, so the test process keeps its own user. When
    // the tests do not run as root, it changes nothing, because the folder's mode already applies.
    const auto asNobody = []
    {
        // The group is changed first: once the user is no longer root, setgid would be refused. On
        // failure the child leaves at once with 127, which no case expects, and _exit keeps it
        // from running the test process's exit handlers.
        if (geteuid() == 0 && (setgid (65534) != 0 || setuid (65534) != 0))
            _exit (127);
    };
#endif

    for (const auto& c : cases)
    {
        const std::vector<std::string> arguments { "--content-root", "Halvorn", "source", c.typed };
#if JUCE_WINDOWS
        const auto run = runConverter (temp.get(), arguments);
#else
        // An empty function leaves the child as it is.
        const auto run =
                runConverter (temp.get(), arguments, c.asAnotherUser ? asNobody : std::function<void()>());
#endif
        EXPECT_EQ (run.status, c.status) << c.typed;
        EXPECT_EQ (run.err, c.err) << c.typed;
        // The status serves twice: a converted preset must be there exactly when it is 0.
        EXPECT_EQ ((temp / c.typed / "Drums/Snare.preset").existsAsFile(), c.status == 0) << c.typed;
    }

    // A refused destination must not leave its parent folder behind either.
    EXPECT_FALSE ((temp / "missing").exists());
    EXPECT_FALSE ((temp / "read-only/new").exists());
}

TEST_F (CommandLineTest, SaysOnceBeforeTheFirstPresetThatTheClicksFolderIsMissing)
{
    // Only the clicks folder goes. The content root above it stays, so the run is warned about and
    // not refused.
    clicks1.deleteRecursively();

    const auto run = runConverter (temp.get(), convertArguments (destination));

    // The exit status is what the missing samples make it; the log is the batch's own.
    EXPECT_EQ (run.status, 1);
    // The whole text is compared, so a warning repeated for the second preset would fail here.
    // With no clicks folder there is nothing to substitute either: both samples are missing.
    EXPECT_EQ (run.err, "thorne-preset-convert: warning: The Thorne 1 clicks folder does not exist: " +
                                clicks1.getFullPathName().toStdString() +
                                ". The presets are converted without their click samples.\n"
                                "2 presets converted, 0 failed, 0 samples substituted, 2 samples missing\n");
    EXPECT_EQ (juce::String (run.out).trimEnd().endsWith ("done."), true);
}

TEST_F (CommandLineTest, TakesRelativeFoldersFromTheWorkingFolder)
{
    const auto run = runConverter (temp.get(), { "--content-root", "Halvorn", "source", "destination" });

    EXPECT_EQ (run.status, 0) << run.err;
    EXPECT_TRUE ((destination / "Drums/Snare.preset").existsAsFile());
}

TEST_F (CommandLineTest, RejectsBadArgumentsWithUsageStatus)
{
    // The lists cover a wrong number of folders, an unknown option, an option without its value,
    // folders that do not exist, files in place of folders, a misspelt content root ("Halvorm")
    // and bytes that cannot occur in UTF-8. They share one destination, which has to be empty
    // still after the last.
    const std::vector<std::string> cases[] = {
        {},
        { "source" },
        { "source", "destination", "third" },
        { "--verbose", "source", "destination" },
        { "source", "destination", "--content-root" },
        { "missing", "destination" },
        { "source", "missing/new" },
        { "source/Kick.preset", "destination" },
        { "source", "source/Kick.preset" },
        { "--content-root", "Halvorm", "source", "destination" },
        { "sour\xff\xfe", "destination" },
        { "source", "missing/\\\\.\\NUL" }, // a device on Windows, a folder in a missing one elsewhere
        { "NUL", "destination" },
    };

    for (const auto& arguments : cases)
    {
        // Only the form of the refusal is checked here: status 2, an empty log and one line that
        // starts with the program's name. The reasons themselves are compared in other tests.
        const auto run = runConverter (temp.get(), arguments);
        std::string joined;
        for (const auto& a : arguments)
            joined += a + " ";
        EXPECT_EQ (run.status, 2) << joined;
        EXPECT_EQ (run.out, "");
        EXPECT_TRUE (juce::String (run.err).startsWith ("thorne-preset-convert: ")) << run.err;
        // A refusal is a single line. Printing the whole usage text along with it would fail here.
        EXPECT_EQ (juce::StringArray::fromLines (juce::String (run.err).trimEnd()).size(), 1) << run.err;
    }

    EXPECT_TRUE (treeOf (destination).empty());
}

TEST_F (CommandLineTest, RefusesAnArgumentThatIsNotValidTextRatherThanReadALookalike)
{
#if ! JUCE_WINDOWS
    GTEST_SKIP() << "the argument of bytes that are not UTF-8 is among the usage errors above";
#else
    // An unpaired surrogate (written here as its lone UTF-8 form, which the test's CreateProcessW gets
    // as the one UTF-16 unit), beside the folder of its U+FFFD twin: refused, and nothing converted.
    const auto twin = temp / juce::String (juce::CharPointer_UTF8 ("source\xef\xbf\xbd"));
    // If the converter replaced the bad unit by U+FFFD, it would arrive at this folder, find
    // presets in it and convert them. The folder is there so that such a mistake would succeed
    // visibly.
    ASSERT_TRUE (source.copyDirectoryTo (twin));

    const auto run =
            runConverter (temp.get(), { "--content-root", "Halvorn", "source\xed\xa0\x80", "destination" });

    EXPECT_EQ (run.status, 2);
    // Arguments are counted from 1: "--content-root", "Halvorn", then the bad one.
    EXPECT_EQ (run.err, "thorne-preset-convert: argument 3 is not valid UTF-8\n");
    EXPECT_TRUE (treeOf (destination).empty());
#endif
}

TEST_F (CommandLineTest, LooksForTheInstalledContentWhereTheSystemKeepsIt)
{
    // %ProgramData% on Windows, read here from the environment; /Library/Application Support elsewhere.
    const auto installed = installedContentRoot();

    // With the content in place the run would not be refused, so there would be nothing to check.
    if (juce::File (installed).exists())
        GTEST_SKIP() << "the plug-ins' content is installed here";

    // No content root is given, which makes the converter fall back on the installed one.
    const auto run = runConverter (temp.get(), { "source", "destination" });

    EXPECT_EQ (run.status, 2);
    EXPECT_NE (
            run.err.find ("the plug-ins' content folder \"" + installed.toStdString() + "\" does not exist"),
            std::string::npos)
            << run.err;
    EXPECT_TRUE (treeOf (destination).empty());
}

// What each argument list asks for, read in-process: the folders (relative to the working folder), the
// content folder and the action, or the usage error's text. Whether SOURCE and DESTINATION exist is asked
// later.
TEST (ParseArguments, ReadsEachFormOfTheArguments)
{
    TemporaryFolder temp;
    // Handed to the parser as the working folder, so the expected paths do not depend on where the
    // tests are started.
    const auto here = temp.get();
    const auto installed = thorne::content::defaultRoot();
    using Action = thorne::cli::Request::Action;
    // Builds the request for a conversion, with continuing off and the mode at their defaults.
    // Whether the content folder was given is kept apart from the folder itself, because an
    // unusable one leaves the default root in place along with the problem's text.
    const auto convert =
            [] (juce::File root, bool given, juce::File from, juce::File to, juce::String problem = {})
    { return thorne::cli::Request { Action::convert, root, given, from, to, problem }; };
    (here / "C").createDirectory();
    // A request for help or the version carries no folders, whatever else was typed beside it.
    const auto show = [] (Action action) { return thorne::cli::Request { action, {}, false, {}, {}, {} }; };
    auto continued = convert (installed, false, here / "in", here / "out");
    continued.continueStopped = true;
    auto dryRun = convert (installed, false, here / "in", here / "out");
    dryRun.mode = thorne::BatchMode::dryRun;
    const auto expected = "expected a SOURCE and a DESTINATION folder (see --help)";

    // The order of precedence is part of what is fixed here. "--version" followed by the unknown
    // "--verbose" shows the version, while "--verbose" with two folders is an error. After "--"
    // even "--help" and "--continue" are folder names, and a lone "-" is one as well.
    const struct
    {
        juce::StringArray arguments;
        // Empty for a usage error, whose text then stands in the next field; otherwise that text
        // is empty.
        std::optional<thorne::cli::Request> request;
        juce::String error;
    } cases[] = {
        { { "in", "out" }, convert (installed, false, here / "in", here / "out"), {} },
        { { "--content-root", "C", "in", "out" }, convert (here / "C", true, here / "in", here / "out"), {} },
        { { "in", "--content-root=C", "out" }, convert (here / "C", true, here / "in", here / "out"), {} },
        { { "--content-root", "in", "out" }, std::nullopt, expected }, // its folder is "in"
        // A content folder that cannot be used is said once the folders are checked, in their turn.
        { { "in", "out", "--content-root=" },
          convert (installed, true, here / "in", here / "out", "--content-root needs a folder"),
          {} },
        { { "--", "-in", "--help" }, convert (installed, false, here / "-in", here / "--help"), {} },
        { { "in", "--continue", "out" }, continued, {} },
        { { "--dry-run", "in", "out" }, dryRun, {} },
        { { "--dry-run", "in", "--verify", "out" },
          std::nullopt,
          "--verify and --dry-run cannot be given together (see --help)" },
        { { "--", "--continue", "out" }, convert (installed, false, here / "--continue", here / "out"), {} },
        // juce::File::getChildFile would read "~" as the home folder.
        { { "-", "~" },
          convert (installed, false, here / "-",
                   here.getFullPathName() + juce::File::getSeparatorString() + "~"),
          {} },
        { { "in", "out", "--help" }, show (Action::showHelp), {} },
        { { "--version", "--verbose" }, show (Action::showVersion), {} },
        { { "--verbose", "in", "out" }, std::nullopt, "unknown option \"--verbose\"" },
        { {}, std::nullopt, expected },
        { { "in" }, std::nullopt, expected },
        { { "in", "out", "more" }, std::nullopt, expected },
        { { "", "out" }, std::nullopt, expected },
    };

    for (const auto& c : cases)
    {
        const auto request = thorne::cli::parseArguments (c.arguments, here);
        const auto what = c.arguments.joinIntoString (" ");

        // Compared for good requests too, where the failure text has to be empty.
        EXPECT_EQ (request.failure(), c.error) << what;
        // Has to stop the test on a mismatch: the lines below read both requests once the parser
        // has given one, and reading an empty optional is undefined.
        ASSERT_EQ (request.hasValue(), c.request.has_value()) << what;

        if (request)
        {
            EXPECT_EQ (request->action, c.request->action) << what;
            EXPECT_EQ (request->contentRoot.getFullPathName(), c.request->contentRoot.getFullPathName())
                    << what;
            EXPECT_EQ (request->contentRootGiven, c.request->contentRootGiven) << what;
            EXPECT_EQ (request->contentRootProblem, c.request->contentRootProblem) << what;
            EXPECT_EQ (request->source.getFullPathName(), c.request->source.getFullPathName()) << what;
            EXPECT_EQ (request->destination.getFullPathName(), c.request->destination.getFullPathName())
                    << what;
            EXPECT_EQ (request->continueStopped, c.request->continueStopped) << what;
            EXPECT_EQ (request->mode, c.request->mode) << what;
        }
    }
}

// Two things are wrong at once, and the order of the checks decides which is told. As no content
// root is given, the source also has to be checked before the content folder on a machine that has
// none installed.
TEST_F (CommandLineTest, NamesAMissingSourceBeforeADestinationThatIsNotEmpty)
{
    writeTestFile (destination / "mine.txt", "the user's own");

    const auto run = runConverter (temp.get(), { "missing", "destination" });

    EXPECT_EQ (run.status, 2);
    EXPECT_EQ (run.err, "thorne-preset-convert: SOURCE: no such folder: " +
                                (temp / "missing").getFullPathName().toStdString() + "\n");
    EXPECT_EQ (contentOf (destination / "mine.txt"), "the user's own");
}

// The destination lies inside the source, so the batch must not take its own output for further
// presets.
TEST_F (CommandLineTest, ResolvesDotsBeforeAnythingAndWritesOnlyBelowTheDestination)
{
    // SOURCE "S/sub/.." is S itself, and DESTINATION "S/E/." the folder E inside it.
    const auto s = temp / "S";
    writeTestFile (s / "a.preset", thorneOnePresetBytes ({}));
    writeTestFile (s / "sub/b.preset", thorneOnePresetBytes ({}));
    (s / "E").createDirectory();
    // Includes the empty folder "E", so that only what the batch adds to it is new afterwards.
    const auto sourceBefore = treeOf (s);

    const auto run = runConverter (temp.get(), { "--content-root", "Halvorn", "S/sub/..", "S/E/." });

    EXPECT_EQ (run.status, 0) << run.err;
    const auto log = juce::String (run.out);
    EXPECT_TRUE (log.contains ("> converting a.preset\n") &&
                 log.contains ("> converting " + native ("sub/b.preset") + "\n"))
            << log;
    // Paths in the log are relative to the folder with its dots resolved. A preset shown as
    // "sub/../a.preset" would mean they were merely joined.
    EXPECT_FALSE (log.contains ("..")) << log;

    // The three expected entries are taken out, each of which must be there once, and what remains
    // has to be the old tree. Had the batch read its own output, an entry such as "E/E/a.preset"
    // would be left over.
    auto sourceAfter = treeOf (s);
    for (const auto* written : { "E/a.preset", "E/sub", "E/sub/b.preset" })
        EXPECT_EQ (sourceAfter.erase (written), 1u) << written;
    EXPECT_EQ (sourceAfter, sourceBefore);
}

TEST_F (CommandLineTest, TakesATildeAsAPlainCharacter)
{
    // Joined as text into one full path, so that the tilde does not begin the text that juce::File
    // has to interpret.
    writeTestFile (juce::File (temp.get().getFullPathName() + "/~source/A.preset"),
                   thorneOnePresetBytes ({}));

    const auto run = runConverter (temp.get(), { "--content-root", "Halvorn", "~source", "destination" });

    EXPECT_EQ (run.status, 0) << run.err;
    // One entry shows that "~source" was read, as the fixture's source would have given two
    // presets and a folder.
    EXPECT_EQ (treeOf (destination).size(), 1u);
    EXPECT_TRUE ((destination / "A.preset").existsAsFile());
}

// The log is only a report: losing it must not stop the conversion, but it does make the exit
// status 1.
TEST_F (CommandLineTest, FinishesTheBatchWhenTheLogCannotBeWritten)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows has no /dev/full, nor a way to hand a child a closed pipe before it starts";
#else
    const auto reference = temp / "reference";
    reference.createDirectory();
    ASSERT_EQ (runConverter (temp.get(), convertArguments (reference)).status, 0);

    // A full device, and a reader that has gone away before the first line.
    const struct
    {
        // Also the name of the case's destination folder, so that each run has an empty one.
        const char* name;
        // Run in the child before the converter starts, to put something else in place of its
        // standard output, descriptor 1.
        std::function<void()> redirect;
        std::string problem;
    } cases[] = {
        { "full", [] { dup2 (::open ("/dev/full", O_WRONLY), 1); }, "No space left on device" },
        { "closed pipe",
          []
          {
              // With the reading end closed nothing can read the pipe, so the first write to it
              // fails. By default such a write also raises SIGPIPE, which ends the process; the
              // summary expected below can appear only if the converter lives through it.
              int ends[2];
              if (pipe (ends) == 0)
              {
                  ::close (ends[0]);
                  dup2 (ends[1], 1);
              }
          },
          "Broken pipe" },
    };

    for (const auto& c : cases)
    {
        const auto to = temp / c.name;
        to.createDirectory();

        const auto run = runConverter (temp.get(), convertArguments (to), c.redirect);

        EXPECT_EQ (run.status, 1) << c.name;
        // The problem is told once, though the log has several lines, and the summary still
        // follows it.
        EXPECT_EQ (run.err,
                   "thorne-preset-convert: could not write the log: " + c.problem +
                           "\n2 presets converted, 0 failed, 1 sample substituted, 0 samples missing\n")
                << c.name;
        // The documents must be the same as those of a run whose log was written.
        EXPECT_EQ (treeOf (to), treeOf (reference)) << c.name;
    }
#endif
}

// Both are answers and not errors, so they go to standard output with status 0 and need no
// folders.
TEST_F (CommandLineTest, ShowsHelpAndVersion)
{
    const auto help = runConverter (temp.get(), { "--help" });
    EXPECT_EQ (help.status, 0);
    EXPECT_NE (help.out.find ("Usage: thorne-preset-convert [--content-root DIR] [--continue] [--dry-run] "
                              "SOURCE DESTINATION"),
               std::string::npos);
    EXPECT_NE (help.out.find ("Exit status:"), std::string::npos);

    const auto version = runConverter (temp.get(), { "--version" });
    EXPECT_EQ (version.status, 0);
    EXPECT_TRUE (juce::String (version.out).startsWith ("thorne-preset-convert 1.0.0\nCopyright "))
            << version.out;
    EXPECT_TRUE (juce::String (version.out).contains ("GNU GPL version 3")) << version.out;
}

// Both texts are brought to the same form, one string such as "0 meaning" for each status, so that
// differences of layout do not count and differences of wording do.
TEST_F (CommandLineTest, HelpAndTheReadmeGiveTheSameExitStatuses)
{
    // --help: each status at the start of a line of the list, its meaning wrapped below it.
    const auto help = juce::String (runConverter (temp.get(), { "--help" }).out);
    juce::StringArray fromHelp;
    for (const auto& line :
         juce::StringArray::fromLines (help.fromFirstOccurrenceOf ("Exit status:\n", false, false)))
    {
        // Three spaces or more mark a wrapped line, which is joined to the entry before it with a
        // single space.
        if (line.startsWith ("   "))
            fromHelp.set (fromHelp.size() - 1, fromHelp[fromHelp.size() - 1] + " " + line.trim());
        else if (line.isNotEmpty())
        {
            // Splitting at spaces and dropping the empty pieces turns a run of spaces into one, so
            // "  0   Done" becomes "0 Done".
            auto words = juce::StringArray::fromTokens (line, " ", {});
            words.removeEmptyStrings();
            fromHelp.add (words.joinIntoString (" "));
        }
    }

    // The README: the rows of its table of exit statuses.
    const auto readme = juce::File (THORNE_SOURCE_DIR).getChildFile ("README.md").loadFileAsString();
    juce::StringArray fromReadme;
    for (const auto& line : juce::StringArray::fromLines (
                 readme.fromFirstOccurrenceOf ("| Exit status | Meaning |", false, false)))
    {
        // The text starts right after the header's last character, so its first line is the empty
        // rest of that row. Once a row has been read, an empty line ends the table instead.
        if (line.isEmpty() && fromReadme.isEmpty())
            continue;
        if (line.startsWith ("|---"))
            continue;
        // The first line that is not a row ends the table, which keeps later tables of the README
        // out.
        if (! line.startsWith ("| "))
            break;
        // Cuts the bars at both ends and makes the one in the middle a space: "| 0 | Done |"
        // becomes "0 | Done" and then "0 Done".
        fromReadme.add (line.substring (2, line.length() - 2).replace (" | ", " "));
    }

    // Without the count, two empty lists would compare as equal if neither heading were found. A
    // new exit status has to be added to this number as well as to both texts.
    EXPECT_EQ (fromHelp.size(), 4);
    EXPECT_EQ (fromHelp.joinIntoString ("\n"), fromReadme.joinIntoString ("\n"));
}
