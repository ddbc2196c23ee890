#include "batch/PresetBatch.h"
#include "PresetBytes.h"
#include "PresetFixture.h"
#include "TemporaryFolder.h"
#include "batch/ContentFolders.h"
#include "batch/PresetCount.h"
#include "files/DestinationTree.h"
#include "files/FolderWalk.h"
#include "translation/Messages.h"
#include "translation/text/ThorneTwoWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace
{
class PresetBatchTest : public testing::Test
{
protected:
    static void writePreset (const juce::File& file) { writeTestFile (file, thorneOnePresetBytes ({})); }

    thorne::BatchReport convert (const juce::File& from, const juce::File& to,
                                 const thorne::BatchProgress& progress = {},
                                 thorne::StoppedBatchRule stoppedBatch = thorne::StoppedBatchRule::refuse,
                                 thorne::BatchMode mode = thorne::BatchMode::convert)
    {
        log.clear();
        return thorne::convertPresetTree (
                from, to, thorne::conversionSettingsFor (temp / "Content"),
                [this] (const juce::String& t) { log += t; }, {}, progress, stoppedBatch, mode);
    }

    thorne::BatchReport convert (const juce::File& from, const juce::File& to, thorne::BatchMode mode)
    {
        return convert (from, to, {}, thorne::StoppedBatchRule::refuse, mode);
    }

    /** Every file below the folder, as sorted relative paths. */
    static juce::StringArray filesBelow (const juce::File& folder)
    {
        juce::StringArray paths;
        for (const auto& entry :
             juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
            paths.add (withSlashes (entry.getFile().getRelativePathFrom (folder)) +
                       (entry.isDirectory() ? "/" : ""));
        paths.sort (false);
        return paths;
    }

    static std::string expectedDocument() { return thorneTwoText (*translateValues ({})); }

    void expectConverted (const juce::File& target)
    {
        juce::MemoryBlock written;
        ASSERT_TRUE (target.loadFileAsData (written)) << target.getFullPathName();
        EXPECT_EQ (written.toString().toStdString(), expectedDocument());
        EXPECT_NE (juce::XmlDocument::parse (target), nullptr);
    }

    TemporaryFolder temp;
    const juce::File source = temp / "source";
    const juce::File destination = temp / "destination";
    juce::String log;
};
} // namespace

TEST_F (PresetBatchTest, ConvertsVisiblePresetsAtTheirRelativePaths)
{
    writePreset (source / "A.preset");
    writePreset (source / "Sub/B.preset");
    writeTestFile (source / "Sub/readme.txt", "not a preset");
    (source / "Empty").createDirectory();
    writePreset (source / ".hidden/C.preset");
    writePreset (source / ".D.preset");
#if JUCE_WINDOWS
    writePreset (source / "Marked.preset");
    ASSERT_NE (SetFileAttributesW ((source / "Marked.preset").getFullPathName().toWideCharPointer(),
                                   FILE_ATTRIBUTE_HIDDEN),
               0);
#endif
    destination.createDirectory();

    const auto report = convert (source, destination);

    // The two lines come in the order the file system lists the source folder.
    EXPECT_TRUE (log == "> converting A.preset\n> converting " + native ("Sub/B.preset") + "\ndone." ||
                 log == "> converting " + native ("Sub/B.preset") + "\n> converting A.preset\ndone.")
            << log;
    EXPECT_EQ (filesBelow (destination), juce::StringArray ("A.preset", "Sub/", "Sub/B.preset"));
    expectConverted (destination / "A.preset");
    expectConverted (destination / "Sub/B.preset");
    EXPECT_EQ (report.presetsConverted, 2);
    EXPECT_EQ (report.presetsFailed, 0);
}

TEST_F (PresetBatchTest, MatchesTheExtensionInAnyCaseAndKeepsTheName)
{
    writePreset (source / "Deep.PRESET");
    writePreset (source / "Kick.PreSet");
    writeTestFile (source / "preset", "no extension");
    writeTestFile (source / "Snare.preset.bak", "other extension");
    destination.createDirectory();

    EXPECT_EQ (convert (source, destination).outcome, thorne::BatchOutcome::ran);

    EXPECT_EQ (filesBelow (destination), juce::StringArray ("Deep.PRESET", "Kick.PreSet"));
    expectConverted (destination / "Deep.PRESET");
}

TEST_F (PresetBatchTest, LogsOnlyDoneWhenThereIsNothingToConvert)
{
    writeTestFile (source / "Sub/readme.txt", "text");
    destination.createDirectory();

    EXPECT_EQ (convert (source, destination).outcome, thorne::BatchOutcome::ran);
    EXPECT_EQ (log, "done.");
    EXPECT_TRUE (filesBelow (destination).isEmpty());
}

TEST_F (PresetBatchTest, RefusesADestinationWithAVisibleEntry)
{
    writePreset (source / "A.preset");

    for (auto entry : { "Sub/", "file.txt" })
    {
        TemporaryFolder other;
        const auto busy = other / "busy";
        if (juce::String (entry).endsWith ("/"))
            (busy / entry).createDirectory();
        else
            writeTestFile (busy / entry, "x");

        EXPECT_EQ (convert (source, busy).outcome, thorne::BatchOutcome::destinationNotEmpty) << entry;
        EXPECT_EQ (log, "");
        EXPECT_EQ (filesBelow (busy).size(), 1);
    }

    // The same folder twice: it holds a preset, so it is not empty.
    EXPECT_EQ (convert (source, source).outcome, thorne::BatchOutcome::destinationNotEmpty);
    // A second press after a batch that wrote files: what it holds is that batch's, refused unless
    // continuing is asked for.
    destination.createDirectory();
    EXPECT_EQ (convert (source, destination).outcome, thorne::BatchOutcome::ran);
    EXPECT_EQ (convert (source, destination).outcome, thorne::BatchOutcome::destinationHoldsStoppedBatch);
}

TEST_F (PresetBatchTest, TakesADestinationHoldingOnlyHiddenEntriesAsEmpty)
{
    writePreset (source / "A.preset");
    writeTestFile (destination / ".DS_Store", "finder");

    EXPECT_EQ (convert (source, destination).outcome, thorne::BatchOutcome::ran);
    expectConverted (destination / "A.preset");
}

TEST_F (PresetBatchTest, HoldsItsDestinationFromBeforeItsFirstLookUntilItEnds)
{
    writePreset (source / "A.preset");
    writePreset (source / "Sub/B.preset");
    destination.createDirectory();

    // Asked after each item, as a batch started then would ask.
    std::vector<bool> heldMidway;
    const auto report = convert (source, destination,
                                 [this, &heldMidway] (const thorne::BatchReport&)
                                 {
                                     thorne::DestinationTree another (destination);
                                     heldMidway.push_back (another.isOpen() && ! another.holdForBatch());
                                 });

    EXPECT_EQ (report.outcome, thorne::BatchOutcome::ran);
    EXPECT_EQ (heldMidway, std::vector<bool> (2, true));
    thorne::DestinationTree after (destination);
    EXPECT_TRUE (after.holdForBatch());
}

TEST_F (PresetBatchTest, RefusesADestinationAnotherBatchHoldsBeforeLoggingOrTouchingAnything)
{
    // Held empty, and held with a stopped batch of the source that would be continued: refused before a
    // look at what it holds, and taken as soon as the other batch lets go.
    writePreset (source / "A.preset");
    writePreset (source / "Sub/B.preset");
    const auto empty = temp / "empty", stopped = temp / "stopped";
    empty.createDirectory();
    writeTestFile (stopped / "A.preset", expectedDocument());

    for (const auto& held : { empty, stopped })
    {
        auto other = std::make_unique<thorne::DestinationTree> (held);
        ASSERT_TRUE (other->holdForBatch());
        const auto before = filesBelow (held);

        const auto refused = convert (source, held, {}, thorne::StoppedBatchRule::continueIt);
        EXPECT_EQ (refused.outcome, thorne::BatchOutcome::destinationHeldByAnotherBatch);
        EXPECT_EQ (refused.presetsDone(), 0);
        EXPECT_EQ (log, "");
        EXPECT_EQ (filesBelow (held), before);

        other.reset();
        EXPECT_EQ (convert (source, held, {}, thorne::StoppedBatchRule::continueIt).outcome,
                   thorne::BatchOutcome::ran);
        EXPECT_TRUE (log.endsWith ("done.")) << log;
    }
}

TEST_F (PresetBatchTest, MakesAMissingDestinationOnlyWhereMkdirWould)
{
    // A destination that does not exist is made, that last folder only, and only for a source that is
    // a folder; otherwise nothing is logged or made.
    writePreset (source / "A.preset");
    const auto deeper = temp / "no such folder/out";
    EXPECT_EQ (convert (source, deeper).outcome, thorne::BatchOutcome::folderMissing);
    EXPECT_FALSE (deeper.getParentDirectory().exists());
    EXPECT_EQ (convert (temp / "nowhere", destination).outcome, thorne::BatchOutcome::folderMissing);
    EXPECT_FALSE (destination.exists());
    EXPECT_EQ (log, "");

    const auto report = convert (source, destination);
    EXPECT_EQ (report.outcome, thorne::BatchOutcome::ran);
    EXPECT_TRUE (report.destinationMade);
    EXPECT_EQ (log, "> converting A.preset\ndone.");
    EXPECT_TRUE ((destination / "A.preset").existsAsFile());

    log.clear();
    const auto empty = temp / "empty";
    empty.createDirectory();
    EXPECT_EQ (convert (temp / "nowhere", empty).outcome, thorne::BatchOutcome::folderMissing);
    EXPECT_FALSE (convert (source, empty).destinationMade);
}

TEST_F (PresetBatchTest, LogsAnInvalidPresetAndLeavesNothingForIt)
{
    writeTestFile (source / "Bad/Text.preset", "just text");
    writeTestFile (source / "Bad/Empty.preset", "");
    writeTestFile (source / "Bad/Truncated.preset", thorneOnePresetBytes ({ 1.0f, 2.0f }).substr (0, 30));
    writePreset (source / "Good.preset");
    destination.createDirectory();

    const auto report = convert (source, destination);

    for (auto name : { "Text", "Empty", "Truncated" })
    {
        const auto path = "Bad/" + juce::String (name) + ".preset";
        EXPECT_TRUE (log.contains (
                "> converting " + native (path) +
                "\nERROR : Not a valid Thorne 1 preset : " + (source / path).getFullPathName() + "\n"))
                << log;
    }

    EXPECT_EQ (filesBelow (destination), juce::StringArray ("Good.preset"));
    EXPECT_EQ (report.presetsConverted, 1);
    EXPECT_EQ (report.presetsFailed, 3);
    EXPECT_TRUE (log.endsWith ("done."));
}

TEST_F (PresetBatchTest, CountsEveryErrorItLogsInItsReport)
{
    // A caller takes its exit status from the report, never from the log's text: the two must agree.
    writeTestFile (source / "Text.preset", "just text");
    writeTestFile (source / "Lost.preset", thorneOnePresetBytes ({}, "Lost.wav"));
    writePreset (source / "Good.preset");
    destination.createDirectory();

    const auto report = convert (source, destination);

    int errorLines = 0;
    for (const auto& line : juce::StringArray::fromLines (log))
        errorLines += line.startsWith ("ERROR : ") ? 1 : 0;

    EXPECT_EQ (errorLines, 2) << log;
    EXPECT_EQ (report.errorsLogged(), errorLines);
    EXPECT_FALSE (report.syncFailed);
}

TEST_F (PresetBatchTest, LogsEachPresetsLinesTogetherInTheWalksOrder)
{
    // Presets are converted two at a time, the large ones slower than the small ones beside them, so
    // they finish out of order: each preset's lines must still come together, under its own
    // "> converting" line, and in the order the walk met them.
    const auto clicks = thorne::content::thorne1ClicksDir (temp / "Content") / "Factory";
    constexpr int presets = 30;
    for (int i = 0; i < presets; ++i)
    {
        const auto name = juce::String (i).paddedLeft ('0', 2);
        if (i % 3 == 0)
            writeTestFile (source / (name + ".preset"), "not a preset " + name.toStdString());
        else if (i % 3 == 1)
            writeTestFile (source / (name + ".preset"),
                           thorneOnePresetBytes ({}, "Lost" + name.toStdString() + ".wav"));
        else
        {
            writeTestFile (clicks / (name + ".wav"), std::string ((size_t) (i % 2 == 0 ? 3000000 : 10), 's'));
            writeTestFile (source / (name + ".preset"),
                           thorneOnePresetBytes ({}, name.toStdString() + ".wav"));
        }
    }
    destination.createDirectory();

    const auto report = convert (source, destination);

    const auto lines = juce::StringArray::fromLines (log);
    juce::StringArray walked;
    juce::String current;
    for (const auto& line : lines)
    {
        if (line.startsWith ("> converting "))
        {
            current = line.fromFirstOccurrenceOf ("> converting ", false, false)
                              .upToFirstOccurrenceOf (".", false, false);
            walked.add (current);
        }
        else if (line.startsWith ("ERROR : "))
        {
            EXPECT_TRUE (line.contains (current + ".preset") || line.contains ("Lost" + current + ".wav"))
                    << "under " << current << ": " << line;
        }
    }

    // Every preset once, in the order the walk met them.
    auto once = walked;
    once.removeDuplicates (false);
    EXPECT_EQ (once.size(), presets) << log;
    juce::StringArray inWalkOrder;
    for (thorne::FolderWalk walk (source, {}); walk.next();)
        inWalkOrder.add (walk.getFile().getFileNameWithoutExtension());
    EXPECT_EQ (walked, inWalkOrder);
    EXPECT_EQ (report.presetsConverted, 2 * presets / 3);
    EXPECT_EQ (report.presetsFailed, presets / 3);
    EXPECT_EQ (report.samplesMissing, presets / 3);
    EXPECT_EQ (lines[lines.size() - 1], "done.");
}

TEST_F (PresetBatchTest, WritesTargetsWhosePathsPassTheSystemsLimit)
{
    // A destination so deep that a long name takes its target's path past the system's limit (4096 bytes
    // on Linux, 260 characters on Windows): every write is made relative to the destination opened
    // once, or in the long form of a Windows path, so the length does not count. (Under Wine the
    // Linux limit still holds below the Windows one, so the Windows path stays shorter than that.)
#if JUCE_WINDOWS
    constexpr int systemLimit = MAX_PATH, deepLength = 1000;
#else
    constexpr int systemLimit = 4096, deepLength = 3880;
#endif
    auto deepDestination = destination.getFullPathName();
    while (deepDestination.length() < deepLength)
        deepDestination += "/" + juce::String::repeatedString (
                                         "d", std::min (200, deepLength - 1 - deepDestination.length()));
    const juce::File deep (deepDestination);
    ASSERT_TRUE (deep.createDirectory());

    const auto longName = juce::String::repeatedString ("n", 240) + ".preset";
    writePreset (source / longName);
    writePreset (source / "Next.preset");

    const auto report = convert (source, deep);

    EXPECT_GT ((deep / longName).getFullPathName().length(), systemLimit);
    EXPECT_EQ (report.presetsConverted, 2) << log;
    EXPECT_EQ (filesBelow (deep).size(), 2);
    EXPECT_TRUE (log.endsWith ("done."));
}

TEST_F (PresetBatchTest, WritesNothingOutsideWhenAFolderAboveTheDestinationIsSwappedForALink)
{
    // The destination p/D; once some documents are written, another program renames p, makes a new p
    // and puts at p/D a link to a folder elsewhere, while the batch's threads go on writing, into D
    // itself and into folders below it. Every document is made and named relative to the folder it
    // goes into, never by that folder's path, so none goes through the link: each is written into D,
    // which now stands below the renamed p, or fails with its line. (Linux follows the folder held
    // wherever it went; under Wine its new place cannot be named, and the rest fail.)
    constexpr int presets = 400, swappedAfter = 100;
    for (int i = 0; i < presets; ++i)
        writePreset (source / ((i % 2 == 0 ? "" : "Kit" + juce::String (i % 3) + "/") + "P" +
                               juce::String (i) + ".preset"));
    const auto above = temp / "p", renamed = temp / "p renamed", elsewhere = temp / "elsewhere";
    ASSERT_TRUE ((above / "D").createDirectory());
    ASSERT_TRUE (elsewhere.createDirectory());

    bool swapped = false;
    const auto report = thorne::convertPresetTree (
            source, above / "D", thorne::conversionSettingsFor (temp / "Content"),
            [this] (const juce::String& t) { log += t; }, {},
            [&] (const thorne::BatchReport& soFar)
            {
                if (swapped || soFar.presetsDone() < swappedAfter)
                    return;
                swapped = moveAsAnotherProgram (above, renamed) && above.createDirectory() &&
                          makeFolderLink (elsewhere, above / "D");
                ASSERT_TRUE (swapped);
            });

    ASSERT_TRUE (swapped);
    EXPECT_EQ (filesBelow (elsewhere).joinIntoString (", "), "");

    int written = 0;
    juce::StringArray leftBehind;
    for (const auto& document : filesBelow (renamed / "D"))
        if (document.fromLastOccurrenceOf ("/", false, false).startsWith ("."))
        {
            leftBehind.add (document);
        }
        else if (document.endsWith (".preset"))
        {
            expectConverted (renamed / "D" / document);
            ++written;
        }

        // Nor is the temporary file of any document left behind. Wine removes a file only by the Unix path
        // it recorded when the file was opened, even through the file's own handle, and the move has made
        // that path lead elsewhere: there the temporary files of the documents that failed stay in D.
#if ! JUCE_WINDOWS
    EXPECT_EQ (leftBehind.joinIntoString (", "), "");
#endif

    EXPECT_GE (report.presetsConverted, swappedAfter);
    EXPECT_EQ (written, report.presetsConverted);
    EXPECT_EQ (report.presetsDone(), presets);
    EXPECT_EQ (juce::StringArray::fromLines (log).indexOf ("done."),
               juce::StringArray::fromLines (log).size() - 1);
    int errorLines = 0;
    for (const auto& line : juce::StringArray::fromLines (log))
        errorLines += line.startsWith ("ERROR : Could not write file : ") ? 1 : 0;
    EXPECT_EQ (errorLines, report.presetsFailed) << log;
#if ! JUCE_WINDOWS
    EXPECT_EQ (report.presetsFailed, 0) << log;
#endif
}

TEST_F (PresetBatchTest, TellsItsCountsAsItGoesAndTheirEndIsKnownBeforehand)
{
    // Presets that convert and fail, a folder named like a preset (recreated, not counted) and, inside
    // the source, the destination (left out): the count made beforehand is where the batch ends.
    writePreset (source / "A.preset");
    writeTestFile (source / "Text.preset", "just text");
    writePreset (source / "Kit.preset/B.preset");
    const auto inside = source / "out.preset";
    inside.createDirectory();

    const auto total = thorne::countPresets (source, inside, [] { return false; });
    std::vector<int> done;
    const auto report = thorne::convertPresetTree (
            source, inside, thorne::conversionSettingsFor (temp / "Content"), [] (const juce::String&) {}, {},
            [&done] (const thorne::BatchReport& soFar) { done.push_back (soFar.presetsDone()); });

    EXPECT_EQ (total, 3);
    EXPECT_EQ (report.presetsDone(), total);
    EXPECT_EQ (done.size(), 4u); // once for each item logged, the recreated folder included
    EXPECT_TRUE (std::is_sorted (done.begin(), done.end()));
    EXPECT_EQ (done.back(), total);
    EXPECT_EQ (thorne::countPresets (source, inside, [] { return true; }), -1);
}

TEST_F (PresetBatchTest, RecreatesAFolderNamedLikeAPresetAsAFolder)
{
    writePreset (source / "Kit.preset/B.preset");
    destination.createDirectory();

    EXPECT_EQ (convert (source, destination).outcome, thorne::BatchOutcome::ran);

    EXPECT_EQ (log, "> converting Kit.preset\n> converting " + native ("Kit.preset/B.preset") + "\ndone.");
    EXPECT_TRUE ((destination / "Kit.preset").isDirectory());
    expectConverted (destination / "Kit.preset/B.preset");
}

// A dry run's total is the bytes of the documents a batch writes: samples of several of the pieces they
// are read in, found where named or by the search, missing, and names written as references.
TEST_F (PresetBatchTest, ADryRunCountsTheBytesOfTheDocumentsABatchWrites)
{
    const auto clicks = thorne::content::thorne1ClicksDir (temp / "Content");
    const auto named = juce::String::fromUTF8 ("Tom & \xc3\xa9.wav");
    std::string bytes (3 * (3 << 15) + 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (char) (i * 7919 >> 3);
    writeTestFile (clicks / "Factory/Large.wav", bytes);
    writeTestFile (clicks / ("Factory/" + named), bytes.substr (0, 1000));
    writeTestFile (clicks / "Moved/Elsewhere.wav", bytes.substr (0, 4097));
    writeTestFile (source / "Large.preset", thorneOnePresetBytes ({}, "Large.wav"));
    writeTestFile (source / "Kit.preset/Named.preset", thorneOnePresetBytes ({}, named.toStdString()));
    writeTestFile (source / "Kit.preset/Substituted.preset", thorneOnePresetBytes ({}, "Elsewhere.wav"));
    writeTestFile (source / "Missing.preset", thorneOnePresetBytes ({}, "Missing.wav"));
    writeTestFile (source / "Broken.preset", "not a preset");
    writePreset (source / "Plain.preset");

    destination.createDirectory();
    const auto batch = convert (source, destination);
    const auto batchLog = log;
    uint64_t written = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (destination, true, "*", juce::File::findFiles))
        written += (uint64_t) entry.getFileSize();

    const auto dry = temp / "dry";
    log.clear();
    const auto report = thorne::convertPresetTree (
            source, dry, thorne::conversionSettingsFor (temp / "Content"),
            [this] (const juce::String& t) { log += t; }, {}, {}, thorne::StoppedBatchRule::refuse,
            thorne::BatchMode::dryRun);

    EXPECT_EQ (report.outcome, thorne::BatchOutcome::ran);
    EXPECT_EQ (log, batchLog);
    EXPECT_EQ (report.documentBytes, written);
    EXPECT_EQ (report.presetsConverted, batch.presetsConverted);
    EXPECT_EQ (report.errorsLogged(), batch.errorsLogged());
    EXPECT_TRUE (report.destinationRoom.has_value());
    EXPECT_FALSE (report.destinationTooSmall);
    EXPECT_FALSE (report.destinationMade);
    EXPECT_FALSE (dry.exists());
}

TEST_F (PresetBatchTest, MakesAndWritesNothingInTheModesThatDoNotWrite)
{
    writePreset (source / "A.preset");
    writePreset (source / "Kit.preset/B.preset");
    writeTestFile (source / "Bad.preset", "not a preset");
    destination.createDirectory();
    const auto written = temp / "written";
    ASSERT_EQ (convert (source, written).outcome, thorne::BatchOutcome::ran);
    const auto batchLog = log;

    // Into an empty destination, a dry run says what the batch says, leaving it empty.
    EXPECT_EQ (convert (source, destination, thorne::BatchMode::dryRun).outcome, thorne::BatchOutcome::ran);
    EXPECT_EQ (log, batchLog);
    EXPECT_EQ (filesBelow (destination), juce::StringArray());

    // Neither mode makes a destination that is missing, nor one a verify pass finds empty.
    for (const auto mode : { thorne::BatchMode::dryRun, thorne::BatchMode::verify })
    {
        static_cast<void> (convert (source, temp / "new", mode));
        EXPECT_FALSE ((temp / "new").exists());
    }

    EXPECT_EQ (convert (source, destination, thorne::BatchMode::verify).outcome,
               thorne::BatchOutcome::nothingToVerify);
    EXPECT_EQ (log, "");
    EXPECT_EQ (filesBelow (destination), juce::StringArray());
}

TEST_F (PresetBatchTest, VerifyNamesOnceEachEntryNoPresetMakes)
{
    writePreset (source / "A.preset");
    writePreset (source / "Sub/B.preset");
    writePreset (source / "Kit.preset/C.preset");
    ASSERT_EQ (convert (source, destination).outcome, thorne::BatchOutcome::ran);

    // A folder of strays is named, not what it holds; a file where a folder of the batch's stands is
    // named, and the document below it missing; hidden entries are no one's.
    writeTestFile (destination / "Loose/D.preset", "stray");
    writeTestFile (destination / "Loose/notes.txt", "stray");
    ASSERT_TRUE ((destination / "Sub").deleteRecursively());
    writeTestFile (destination / "Sub", "a file");
    writeTestFile (destination / "Kit.preset/.DS_Store", "finder");
    writeTestFile (destination / ".hidden/E.preset", "hidden");
    juce::StringArray strays { "Loose", "Sub" };
#if ! JUCE_WINDOWS
    ASSERT_TRUE (
            (destination / "A.preset").createSymbolicLink (destination / "Kit.preset/Link.preset", false));
    strays.add (native ("Kit.preset/Link.preset"));
#endif

    const auto report = convert (source, destination, thorne::BatchMode::verify);

    EXPECT_EQ (report.outcome, thorne::BatchOutcome::ran);
    EXPECT_EQ (report.strayEntries, strays.size()) << log;
    for (const auto& stray : strays)
        EXPECT_TRUE (log.contains (thorne::messages::strayEntry (destination / stray))) << stray << log;
    EXPECT_FALSE (log.contains ("D.preset")) << log;
    EXPECT_FALSE (log.contains ("hidden")) << log;
    EXPECT_TRUE (log.contains (thorne::messages::documentMissing (destination / "Sub/B.preset"))) << log;
    EXPECT_EQ (report.documentsMissing, 1);
    EXPECT_EQ (report.presetsConverted, 2); // A and C match
    EXPECT_EQ (report.errorsLogged(), strays.size() + 1);
    EXPECT_TRUE (log.endsWith ("done.")) << log;
}

TEST_F (PresetBatchTest, LeavesADestinationInsideTheSourceOutOfTheWalk)
{
    writePreset (source / "A.preset");
    const auto inside = source / "out.preset";
    inside.createDirectory();

    EXPECT_EQ (convert (source, inside).outcome, thorne::BatchOutcome::ran);

    EXPECT_EQ (log, "> converting A.preset\ndone.");
    EXPECT_EQ (filesBelow (inside), juce::StringArray ("A.preset"));
}

TEST_F (PresetBatchTest, MeetsFoldersInsideTheSourceUnderTheirOwnNamesAndFollowsLinksOut)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Wine shows a Unix link as a plain folder, and its CreateSymbolicLinkW makes none";
#else
    // Links to folders inside the source, whatever the listing gives first, are passed over; a link to
    // a folder outside it is followed, and a link back up the tree does not loop.
    writePreset (source / "Drums/B.preset");
    writePreset (temp / "Elsewhere/E.preset");
    ASSERT_TRUE ((source / "Drums").createSymbolicLink (source / "Drums (shortcut)", false));
    ASSERT_TRUE ((source / "Drums").createSymbolicLink (source / "A shortcut", false));
    ASSERT_TRUE (source.createSymbolicLink (source / "Drums/Loop", false));
    ASSERT_TRUE ((temp / "Elsewhere").createSymbolicLink (source / "Outside", false));
    ASSERT_TRUE (source.createSymbolicLink (temp / "Elsewhere/Back", false));
    destination.createDirectory();

    const auto report = convert (source, destination);

    EXPECT_EQ (report.presetsConverted, 2) << log;
    EXPECT_EQ (filesBelow (destination),
               juce::StringArray ("Drums/", "Drums/B.preset", "Outside/", "Outside/E.preset"))
            << log;
#endif
}

TEST_F (PresetBatchTest, NeverReadsWhatLiesInTheDestinationThroughALink)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Wine shows a Unix link as a plain folder, and its CreateSymbolicLinkW makes none";
#else
    // One link leads to a hidden folder of the destination that holds a preset, one to a folder the batch
    // makes there: whenever the walk meets them, neither is entered.
    writePreset (source / "Sub/B.preset");
    writePreset (destination / ".cache/X.preset");
    ASSERT_TRUE (makeFolderLink (destination / ".cache", source / "Cached"));
    ASSERT_TRUE (makeFolderLink (destination / "Sub", source / "Written"));

    const auto report = convert (source, destination);

    EXPECT_EQ (report.presetsConverted, 1) << log;
    EXPECT_EQ (report.presetsFailed, 0) << log;
    EXPECT_EQ (filesBelow (destination),
               juce::StringArray (".cache/", ".cache/X.preset", "Sub/", "Sub/B.preset"));
#endif
}

TEST_F (PresetBatchTest, OpensNothingThroughTheLossySpellingOfAName)
{
    // A file and a folder whose names are not valid text, beside a file and a folder spelled as their
    // decoding ("Lat" and U+FFFD): the first two are never opened or entered through that spelling,
    // which names the other two.
#if JUCE_WINDOWS
    // Under Wine a Unix program makes names that are not UTF-8 ("Lat" and the byte E9), which Wine lists
    // as "Lat" and U+FFFD, the twins' very names: since no spelling tells them apart, none of the four
    // is opened. On Windows the names hold an unpaired surrogate (which Wine's own calls refuse), and
    // only the twins are converted.
    const auto lossy = source / juce::String (juce::CharPointer_UTF8 ("Lat\xef\xbf\xbd"));
    writeTestFile (juce::File (lossy.getFullPathName() + ".preset"), thorneOnePresetBytes ({}, "Own.wav"));
    writeTestFile (lossy / "C.preset", thorneOnePresetBytes ({}, "Own.wav"));
    writeTestFile (source / "Other.preset", thorneOnePresetBytes ({}, "Other.wav"));
    writeTestFile (source / "Other/D.preset", thorneOnePresetBytes ({}, "Other.wav"));

    const auto madeByUnix = runUnixCommand (
            { "/bin/sh", "-c",
              "cd $0 && mv Other.preset Lat$(printf '\\351').preset && mv Other Lat$(printf '\\351')",
              source.getFullPathName() },
            [this] { return ! (source / "Other").exists(); });

    const auto rename = [this] (const wchar_t* from, const std::wstring& to)
    {
        const std::wstring folder (source.getFullPathName().toWideCharPointer());
        return MoveFileW ((folder + L"\\" + from).c_str(), (folder + L"\\" + to).c_str()) != 0;
    };

    if (! madeByUnix)
    {
        ASSERT_TRUE (rename (L"Other", L"Lat\xd800"));
        ASSERT_TRUE (rename (L"Other.preset", L"Lat\xd800.preset"));
    }

    const auto twinsConverted = madeByUnix ? 0 : 2;
#else
    const auto put = [this] (const std::string& name, const std::string& bytes)
    {
        const auto path = source.getFullPathName().toStdString() + "/" + name;
        ::mkdir (path.substr (0, path.rfind ('/')).c_str(), 0755);
        auto* file = std::fopen (path.c_str(), "wb");
        ASSERT_NE (file, nullptr) << name;
        std::fwrite (bytes.data(), 1, bytes.size(), file);
        std::fclose (file);
    };
    source.createDirectory();
    put ("Lat\xef\xbf\xbd.preset", thorneOnePresetBytes ({}, "Own.wav"));
    put ("Lat\xef\xbf\xbd/C.preset", thorneOnePresetBytes ({}, "Own.wav"));
    put ("Lat\xe9.preset", thorneOnePresetBytes ({}, "Other.wav"));
    put ("Lat\xe9/D.preset", thorneOnePresetBytes ({}, "Other.wav"));
    const auto lossy = source / juce::String (juce::CharPointer_UTF8 ("Lat\xef\xbf\xbd"));
    const auto twinsConverted = 2;
#endif
    destination.createDirectory();

    const auto report = convert (source, destination);

    EXPECT_TRUE (log.contains ("ERROR : Could not read file : " + lossy.getFullPathName() + ".preset\n"))
            << log;
    EXPECT_TRUE (log.contains ("ERROR : Could not read folder : " + lossy.getFullPathName() + "\n")) << log;
    EXPECT_EQ (report.presetsConverted, twinsConverted) << log;
    // Each lossy name is a file and a folder: the file fails as a preset, the folder is no preset.
    EXPECT_EQ (report.presetsFailed, (4 - twinsConverted) / 2) << log;
    EXPECT_EQ (report.foldersUnreadable, (4 - twinsConverted) / 2) << log;
    EXPECT_FALSE (log.contains ("Could not write file")) << log;
    EXPECT_FALSE (log.contains ("Other.wav")) << log;
}

TEST_F (PresetBatchTest, NamesOnceEachFolderTheDestinationCannotHoldAndMakesNothingForIt)
{
#if ! JUCE_WINDOWS
    GTEST_SKIP() << "a POSIX folder holds every name a POSIX listing gives";
#else
    // Windows drops a name's trailing dot or space; the long form makes such names all the same, as a
    // library copied from another system may hold them.
    const auto put = [this] (const std::wstring& relativePath)
    {
        auto path = L"\\\\?\\" + std::wstring (source.getFullPathName().toWideCharPointer());
        for (size_t at = 0; (at = relativePath.find (L'\\', at)) != std::wstring::npos; ++at)
            CreateDirectoryW ((path + L"\\" + relativePath.substr (0, at)).c_str(), nullptr);
        const auto file = CreateFileW ((path + L"\\" + relativePath).c_str(), GENERIC_WRITE, 0, nullptr,
                                       CREATE_NEW, 0, nullptr);
        ASSERT_NE (file, INVALID_HANDLE_VALUE);
        const auto bytes = thorneOnePresetBytes ({});
        DWORD written = 0;
        WriteFile (file, bytes.data(), (DWORD) bytes.size(), &written, nullptr);
        CloseHandle (file);
    };
    source.createDirectory();
    for (const auto* relativePath :
         { L"Kit.\\A.preset", L"Kit.\\B.preset", L"Kit.\\Deep\\C.preset", L"Sp \\D.preset", L"Ok\\E.preset" })
        put (relativePath);
    destination.createDirectory();

    const auto report = convert (source, destination);

    for (const juce::String folder : { "Kit.", "Sp " })
    {
        const auto line =
                "ERROR : Could not write file : " + (destination.getFullPathName() + "\\" + folder) + "\n";
        EXPECT_TRUE (log.contains (line)) << log;
        EXPECT_EQ (log.indexOf (line), log.lastIndexOf (line)) << log;
    }
    EXPECT_EQ (juce::StringArray::fromLines (log).size(), 5 + 2 + 1) << log; // items, folders, done.
    EXPECT_EQ (report.presetsConverted, 1) << log;
    EXPECT_EQ (report.presetsFailed, 4) << log;
    EXPECT_EQ (filesBelow (destination), juce::StringArray ("Ok/", "Ok/E.preset"));
#endif
}

TEST_F (PresetBatchTest, ShowsControlCharactersOfNamesAsEscapes)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows names hold no control characters";
#else
    // A name that would forge log lines, and a sample name with a tab and a terminal's escape sequence.
    const juce::String forged ("x\nERROR : Could not read folder : Drums\ndone.\n.preset");
    writeTestFile (source / forged, thorneOnePresetBytes ({}, "Kick\t\x1b[31m.wav"));
    destination.createDirectory();

    EXPECT_EQ (convert (source, destination).outcome, thorne::BatchOutcome::ran);

    const auto lookedUp = (temp / "Content/Thorne - Pellowin/Clicks/Factory").getFullPathName();
    EXPECT_EQ (log, "> converting x\\x0AERROR : Could not read folder : Drums\\x0Adone.\\x0A.preset\n"
                    "ERROR : Could not find file : " +
                            lookedUp + "/Kick\\x09\\x1B[31m.wav\ndone.");
    EXPECT_TRUE ((destination / forged).existsAsFile());
#endif
}
