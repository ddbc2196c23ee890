#include "batch/StoppedBatch.h"
#include "PresetBytes.h"
#include "SpecialFiles.h"
#include "TemporaryFolder.h"
#include "TreeContent.h"
#include "batch/ContentFolders.h"
#include "batch/PresetBatch.h"
#include "batch/PresetsLeft.h"
#include "translation/Messages.h"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

#if ! JUCE_WINDOWS
#include "ScopedMount.h"
#include "UnprivilegedUser.h"

#include <sys/stat.h>

#include <unistd.h>
#endif

namespace
{
class StoppedBatchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 60; ++i)
            writeTestFile (source / ("Bank " + juce::String (i % 4) + "/P" + juce::String (i) + ".preset"),
                           thorneOnePresetBytes ({}));

        // A folder named like a preset is made as a folder; a file that is no preset is written never,
        // so every batch tries it again.
        writeTestFile (source / "Kit.preset/In.preset", thorneOnePresetBytes ({}));
        writeTestFile (source / "Bad.preset", "not a preset");
        (source / "Empty").createDirectory();

        ASSERT_EQ (convert (whole).outcome, thorne::BatchOutcome::ran);
        reference = treeOf (whole);
    }

    /** A batch into the destination; stopped once it has logged that many items, when given. */
    thorne::BatchReport convert (const juce::File& to, thorne::StoppedBatchRule rule = {}, int stopAfter = -1,
                                 thorne::BatchMode mode = thorne::BatchMode::convert)
    {
        log.clear();
        int logged = 0;
        return thorne::convertPresetTree (
                source, to, thorne::conversionSettingsFor (temp / "Content"),
                [this] (const juce::String& t) { log += t; },
                [&] { return stopAfter >= 0 && logged >= stopAfter; },
                [&logged] (const thorne::BatchReport&) { ++logged; }, rule, mode);
    }

    /** The documents below the folder, by the relative paths the log names them by. */
    static std::set<juce::String> documentsIn (const juce::File& folder)
    {
        std::set<juce::String> documents;
        for (const auto& [path, content] : treeOf (folder))
            if (content != "<folder>")
                documents.insert (native (path));
        return documents;
    }

    TemporaryFolder temp;
    const juce::File source = temp / "source";
    const juce::File whole = temp / "whole";
    const juce::File stopped = temp / "stopped";
    std::map<std::string, std::string> reference; // the destination of one whole batch
    juce::String log;
};

const auto continueIt = thorne::StoppedBatchRule::continueIt;
} // namespace

// A dry run of a continued batch logs what continuing it would, and counts only the documents it would
// write; the documents there are only compared, and nothing is touched.
TEST_F (StoppedBatchTest, ADryRunOfAContinuedBatchTellsWhatContinuingWouldAndTouchesNothing)
{
    ASSERT_EQ (convert (stopped, {}, 15).outcome, thorne::BatchOutcome::stopped);
    const auto there = documentsIn (stopped);
    const juce::Time marked (2001, 0, 1, 0, 0);
    for (const auto& path : there)
        ASSERT_TRUE ((stopped / path).setLastModificationTime (marked));
    const auto before = treeOf (stopped);

    const auto dry = convert (stopped, continueIt, -1, thorne::BatchMode::dryRun);
    const auto dryLog = log;
    EXPECT_EQ (treeOf (stopped), before);
    for (const auto& path : there)
        EXPECT_EQ ((stopped / path).getLastModificationTime(), marked) << path;

    const auto continued = convert (stopped, continueIt);
    EXPECT_EQ (dryLog, log);
    EXPECT_EQ (dry.presetsAlreadyConverted, continued.presetsAlreadyConverted);
    EXPECT_EQ (dry.presetsConverted, continued.presetsConverted);
    EXPECT_EQ (dry.presetsFailed, continued.presetsFailed);

    uint64_t written = 0;
    for (const auto& path : documentsIn (stopped))
        if (there.count (path) == 0)
            written += (uint64_t) (stopped / path).getSize();
    EXPECT_EQ (dry.documentBytes, written);
    EXPECT_GT (written, 0u);
}

TEST_F (StoppedBatchTest, AStoppedBatchContinuedEndsAsOneWholeBatchWritingEachDocumentOnce)
{
    const auto first = convert (stopped, {}, 15);
    ASSERT_EQ (first.outcome, thorne::BatchOutcome::stopped);
    const auto there = documentsIn (stopped);
    ASSERT_GT (there.size(), 0u);
    ASSERT_LT (there.size(), 61u);

    // Each document there is marked by a time no write of this day gives, which a document written
    // again, or put in its place, would not keep.
    const juce::Time marked (2001, 0, 1, 0, 0);
    for (const auto& path : there)
        ASSERT_TRUE ((stopped / path).setLastModificationTime (marked));

    // Hidden entries count for nothing, as in an empty destination, and are left where they are: a
    // file manager's, and the temporary file a kill can leave where there are no unnamed files.
    writeTestFile (stopped / ".DS_Store", "finder");
    writeTestFile (stopped / "Bank 1/.P1_temp1f3a9c2b.preset.tmp", "half a document");

    // Without being asked to continue, the batch refuses it and touches nothing.
    const auto before = treeOf (stopped);
    EXPECT_EQ (convert (stopped).outcome, thorne::BatchOutcome::destinationHoldsStoppedBatch);
    EXPECT_EQ (log, "");
    EXPECT_EQ (treeOf (stopped), before);

    const auto continued = convert (stopped, continueIt);
    EXPECT_EQ (continued.outcome, thorne::BatchOutcome::ran);

    auto expected = reference;
    expected[".DS_Store"] = "finder";
    expected["Bank 1/.P1_temp1f3a9c2b.preset.tmp"] = "half a document";
    EXPECT_EQ (treeOf (stopped), expected);

    for (const auto& path : there)
    {
        EXPECT_EQ ((stopped / path).getLastModificationTime(), marked) << path;
        EXPECT_TRUE (log.contains ("> already converted " + path + "\n")) << path;
        EXPECT_FALSE (log.contains ("> converting " + path + "\n")) << path;
    }

    // Every other preset is converted, the one that is none tried again; the report is the continued
    // run's own.
    EXPECT_TRUE (log.contains ("> converting Bad.preset\nERROR : Not a valid Thorne 1 preset : ")) << log;
    EXPECT_TRUE (log.endsWith ("\ndone.")) << log;
    EXPECT_EQ (continued.presetsAlreadyConverted, (int) there.size());
    EXPECT_EQ (continued.presetsConverted, 61 - (int) there.size());
    EXPECT_EQ (continued.presetsFailed, 1);
    EXPECT_EQ (continued.errorsLogged(), 1);

    // Continued again, it has nothing left but the preset that fails.
    EXPECT_EQ (convert (stopped, continueIt).presetsAlreadyConverted, 61);
    EXPECT_EQ (treeOf (stopped), expected);
}

TEST_F (StoppedBatchTest, ADestinationHoldingAnythingElseIsRefusedAndLeftAlone)
{
    ASSERT_EQ (convert (stopped, {}, 15).outcome, thorne::BatchOutcome::stopped);

    const struct
    {
        const char* name;
        std::function<void (const juce::File&)> add;
    } cases[] = {
        { "a file of the user's", [] (const juce::File& d) { writeTestFile (d / "notes.txt", "mine"); } },
        { "one deep in a folder of the batch's",
          [] (const juce::File& d) { writeTestFile (d / "Bank 1/notes.txt", "mine"); } },
        { "a document no preset of the source has",
          [] (const juce::File& d) { writeTestFile (d / "Bank 1/Other.preset", "mine"); } },
        { "a folder on the way to no preset", [] (const juce::File& d) { (d / "Empty").createDirectory(); } },
        { "a file at the place of a folder named like a preset",
          [] (const juce::File& d)
          {
              (d / "Kit.preset").deleteRecursively();
              writeTestFile (d / "Kit.preset", "mine");
          } },
#if ! JUCE_WINDOWS
        { "a link where a folder of the batch's would be",
          [this] (const juce::File& d)
          {
              (d / "Bank 2").deleteRecursively();
              ASSERT_EQ (symlink ((whole / "Bank 2").getFullPathName().toRawUTF8(),
                                  (d / "Bank 2").getFullPathName().toRawUTF8()),
                         0);
          } },
#endif
    };

    for (const auto& c : cases)
    {
        const auto busy = temp / c.name;
        ASSERT_TRUE (stopped.copyDirectoryTo (busy));
        c.add (busy);
        const auto before = treeOf (busy);

        EXPECT_EQ (convert (busy, continueIt).outcome, thorne::BatchOutcome::destinationNotEmpty) << c.name;
        EXPECT_EQ (log, "") << c.name;
        EXPECT_EQ (treeOf (busy), before) << c.name;
    }

    // What another source's batch wrote is not this source's.
    const auto other = temp / "other";
    writeTestFile (other / "Bank 0/P0.preset", thorneOnePresetBytes ({}));
    const thorne::DestinationTree tree (stopped);
    EXPECT_FALSE (thorne::findStoppedBatch (other, tree).holdsOnlyThisSource);
    EXPECT_TRUE (thorne::findStoppedBatch (source, tree).holdsOnlyThisSource);
}

TEST_F (StoppedBatchTest, OnlyAPresetLeftThatReadsAsOneIsLeftToConvert)
{
    // Each case: a destination holding a batch of the source, whether continuing it would convert a
    // preset, and, when it would not, what is left: the file that is no preset, and one that cannot
    // be read.
    ASSERT_EQ (convert (stopped, {}, 15).outcome, thorne::BatchOutcome::stopped);
    const auto shortOfOne = temp / "short of one";
    ASSERT_TRUE (whole.copyDirectoryTo (shortOfOne));
    ASSERT_TRUE ((shortOfOne / "Bank 1/P1.preset").deleteFile());
#if ! JUCE_WINDOWS
    ASSERT_EQ (mkfifo ((source / "Pipe.preset").getFullPathName().toRawUTF8(), 0600), 0);
    const int unreadable = 1;
#else
    const int unreadable = 0;
#endif

    const struct
    {
        const char* what;
        juce::File destination;
        bool anyToConvert;
    } cases[] = {
        { "a batch that went through the source", whole, false },
        { "a stopped batch", stopped, true },
        { "a whole batch short of one document", shortOfOne, true },
    };

    for (const auto& c : cases)
    {
        const thorne::DestinationTree tree (c.destination);
        const auto found = thorne::findStoppedBatch (source, tree);
        ASSERT_TRUE (found.holdsOnlyThisSource) << c.what;
        const auto left = thorne::presetsLeftOf (source, tree, found);
        EXPECT_EQ (left.anyToConvert, c.anyToConvert) << c.what;

        if (! c.anyToConvert)
        {
            EXPECT_EQ (left.notPresets, 1) << c.what;
            EXPECT_EQ (left.unreadable, unreadable) << c.what;
        }
    }
}

namespace
{
/** A stopped batch of three presets, one with a click sample, that has written two documents. */
class ContinuedStrangerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const auto& root : { content, otherContent })
            writeTestFile (thorne::content::thorne1ClicksDir (root) / "Factory/Kick.wav", "kick sample");

        writeTestFile (source / "Kick.preset", presetWith (1.0f, "Kick.wav"));
        writeTestFile (source / "Sub/Snare.preset", presetWith (2.0f));
        writeTestFile (source / "Sub/Hat.preset", presetWith (3.0f));

        ASSERT_EQ (convert (source, whole, content).outcome, thorne::BatchOutcome::ran);
        ASSERT_TRUE (whole.copyDirectoryTo (stopped));
        ASSERT_TRUE ((stopped / "Sub/Hat.preset").deleteFile());
    }

    /** Puts the bytes in place of the file's own (writeTestFile adds to a file that is there). */
    static void replaceTestFile (const juce::File& file, const std::string& bytes)
    {
        ASSERT_TRUE (file.deleteFile());
        writeTestFile (file, bytes);
    }

    static std::string presetWith (float first, const std::string& clickName = {})
    {
        std::vector<float> values (784, 0.0f);
        values[772] = first; // the drive: written as it is
        return thorneOnePresetBytes (values, clickName);
    }

    thorne::BatchReport convert (const juce::File& from, const juce::File& to, const juce::File& root,
                                 thorne::StoppedBatchRule rule = {})
    {
        log.clear();
        return thorne::convertPresetTree (
                from, to, thorne::conversionSettingsFor (root), [this] (const juce::String& t) { log += t; },
                {}, {}, rule);
    }

    TemporaryFolder temp;
    const juce::File content = temp / "Content", otherContent = temp / "Other content";
    const juce::File source = temp / "source", whole = temp / "whole", stopped = temp / "stopped";
    juce::String log;
};
} // namespace

TEST_F (ContinuedStrangerTest, KeepsADocumentOnlyWhenItIsWhatItsPresetConvertsToNow)
{
    const auto place = [] (const juce::File& d) { return d / "Kick.preset"; };

    // Regular files at the document's place: each is named, counted as a failed preset and left as it is,
    // while the batch goes on.
    const struct
    {
        const char* name;
        std::function<void (const juce::File&)> put;
    } regular[] = {
        { "an empty file", [&] (const juce::File& d) { replaceTestFile (place (d), ""); } },
#if ! JUCE_WINDOWS
        { "a hard link to the Thorne 1 preset itself",
          [&] (const juce::File& d)
          {
              ASSERT_TRUE (place (d).deleteFile());
              ASSERT_EQ (link ((source / "Kick.preset").getFullPathName().toRawUTF8(),
                               place (d).getFullPathName().toRawUTF8()),
                         0);
          } },
#endif
        { "a document of another library with the same names",
          [&] (const juce::File& d)
          {
              const auto library = temp / "library", converted = temp / "library converted";
              writeTestFile (library / "Kick.preset", presetWith (9.0f, "Kick.wav"));
              ASSERT_EQ (convert (library, converted, content).outcome, thorne::BatchOutcome::ran);
              ASSERT_TRUE (place (converted).copyFileTo (place (d)));
          } },
        { "the old document of a preset edited since", [&] (const juce::File&)
          { replaceTestFile (source / "Kick.preset", presetWith (0.5f, "Kick.wav")); } },
        { "a document converted with another content folder",
          [&] (const juce::File& d)
          {
              const auto converted = temp / "other converted";
              ASSERT_EQ (convert (source, converted, otherContent).outcome, thorne::BatchOutcome::ran);
              ASSERT_TRUE (place (converted).copyFileTo (place (d)));
          } },
    };

    const juce::Time marked (2001, 0, 1, 0, 0);

    for (const auto& c : regular)
    {
        const auto busy = temp / c.name;
        ASSERT_TRUE (stopped.copyDirectoryTo (busy));
        c.put (busy);
        ASSERT_TRUE (place (busy).setLastModificationTime (marked));
        const auto before = contentOf (place (busy));

        const auto continued = convert (source, busy, content, continueIt);

        EXPECT_EQ (continued.outcome, thorne::BatchOutcome::ran) << c.name;
        EXPECT_FALSE (log.contains ("> already converted Kick.preset")) << c.name << log;
        EXPECT_TRUE (log.contains ("> converting Kick.preset\n")) << c.name << log;
        EXPECT_TRUE (log.contains (thorne::messages::documentDiffers (place (busy)))) << c.name << log;
        EXPECT_TRUE (log.contains ("> already converted " + native ("Sub/Snare.preset") + "\n")) << c.name;
        EXPECT_TRUE (log.endsWith ("done.")) << c.name;
        EXPECT_EQ (continued.presetsFailed, 1) << c.name;
        EXPECT_EQ (continued.presetsAlreadyConverted, 1) << c.name;
        EXPECT_EQ (continued.presetsConverted, 1) << c.name;
        EXPECT_EQ (contentOf (place (busy)), before) << c.name;
        EXPECT_EQ (place (busy).getLastModificationTime(), marked) << c.name;
        EXPECT_EQ (contentOf (busy / "Sub/Hat.preset"), contentOf (whole / "Sub/Hat.preset")) << c.name;

        replaceTestFile (source / "Kick.preset", presetWith (1.0f, "Kick.wav"));
    }

    // Anything else there refuses the destination before anything is written, naming it, whether the
    // batch was asked to continue or not: it holds no stopped batch of this source.
    const struct
    {
        const char* name;
        std::function<void (const juce::File&)> put;
    } notFiles[] = {
        { "a folder",
          [&] (const juce::File& d)
          {
              ASSERT_TRUE (place (d).deleteFile());
              writeTestFile (place (d) / "Inside.preset", "x");
          } },
#if ! JUCE_WINDOWS
        { "a FIFO",
          [&] (const juce::File& d)
          {
              ASSERT_TRUE (place (d).deleteFile());
              ASSERT_TRUE (makePipe (place (d)));
          } },
        { "a link to the very document",
          [&] (const juce::File& d)
          {
              ASSERT_TRUE (place (d).deleteFile());
              ASSERT_TRUE (place (whole).createSymbolicLink (place (d), false));
          } },
        { "a socket",
          [&] (const juce::File& d)
          {
              ASSERT_TRUE (place (d).deleteFile());
              ASSERT_TRUE (makeSocket (place (d)));
          } },
#endif
    };

    for (const auto& c : notFiles)
    {
        const auto busy = temp / c.name;
        ASSERT_TRUE (stopped.copyDirectoryTo (busy));
        c.put (busy);
        const auto before = treeWithTimesOf (busy);

        for (const auto rule : { continueIt, thorne::StoppedBatchRule::refuse })
        {
            const auto refused = convert (source, busy, content, rule);
            EXPECT_EQ (refused.outcome, thorne::BatchOutcome::notAFileAtDocumentPlace) << c.name;
            EXPECT_EQ (refused.entryNotAFile, place (busy)) << c.name;
            EXPECT_EQ (log, "") << c.name;
        }

        EXPECT_EQ (treeWithTimesOf (busy), before) << c.name;
        EXPECT_FALSE ((busy / "Sub/Hat.preset").exists()) << c.name;

        const thorne::DestinationTree tree (busy);
        EXPECT_FALSE (thorne::findStoppedBatch (source, tree).holdsOnlyThisSource) << c.name;
    }
}

#if ! JUCE_WINDOWS
TEST_F (StoppedBatchTest, NamesAreComparedAsTheDestinationsFileSystemComparesThem)
{
    // Kit/A.preset and kit/B.preset: on a share that finds names without regard to case both documents
    // go below one folder, and that is this source's batch; on a disk that tells case apart the same
    // tree is another source's.
    const auto twins = temp / "twins";
    writeTestFile (twins / "Kit/A.preset", thorneOnePresetBytes ({}));
    writeTestFile (twins / "kit/B.preset", thorneOnePresetBytes ({ 0.5f }));
    const ScopedMount share (ScopedMount::Kind::caseFoldingShare, temp / "share");
    SKIP_WITHOUT_MOUNT (share);

    const auto onShare = temp / "share/destination";
    ASSERT_TRUE (onShare.createDirectory());
    ASSERT_EQ (thorne::convertPresetTree (twins, onShare, thorne::conversionSettingsFor (temp / "Content"),
                                          [] (const juce::String&) {})
                       .presetsConverted,
               2);
    // The folder's spelling is whichever twin's was made first.
    const auto documents = documentsIn (onShare);
    const auto folder = documents.begin()->upToFirstOccurrenceOf ("/", false, false);
    ASSERT_EQ (documents, (std::set<juce::String> { folder + "/A.preset", folder + "/B.preset" }));

    const auto onDisk = temp / "disk";
    ASSERT_TRUE ((temp / "share backing/destination").copyDirectoryTo (onDisk));

    const struct
    {
        juce::File destination;
        bool thisSource;
    } cases[] = { { onShare, true }, { onDisk, false } };

    for (const auto& c : cases)
    {
        const thorne::DestinationTree tree (c.destination);
        const auto found = thorne::findStoppedBatch (twins, tree);
        EXPECT_EQ (found.holdsOnlyThisSource, c.thisSource) << c.destination.getFullPathName();
        if (c.thisSource)
        {
            EXPECT_EQ (found.presetsLeft, 0u);
        }
        using Paths = std::unordered_set<std::string>;
        EXPECT_EQ (found.documentsThere, (c.thisSource ? Paths { "Kit/A.preset", "kit/B.preset" } : Paths()));
    }

    // Continued on the share, every preset is already converted, under its own spelling; with one
    // document gone, that one is converted again.
    ASSERT_TRUE ((onShare / "Kit/B.preset").deleteFile());
    log.clear();
    const auto continued = thorne::convertPresetTree (
            twins, onShare, thorne::conversionSettingsFor (temp / "Content"),
            [this] (const juce::String& t) { log += t; }, {}, {}, continueIt);
    EXPECT_EQ (continued.outcome, thorne::BatchOutcome::ran);
    auto lines = juce::StringArray::fromLines (log);
    lines.sort (false);
    EXPECT_EQ (lines,
               juce::StringArray ("> already converted Kit/A.preset", "> converting kit/B.preset", "done."))
            << log;
    EXPECT_EQ (contentOf (onShare / "Kit/B.preset"), contentOf (onDisk / folder / "B.preset"));
}
#endif

#if ! JUCE_WINDOWS
TEST_F (StoppedBatchTest, ASourceFolderThatCannotBeReadIsLoggedWithItsReasonWhenTheBatchIsContinued)
{
    // Made unreadable since the batch: what stands at its place in the destination cannot be told
    // from its presets' documents, so the batch is continued and logs the folder, with the system's
    // reason, as a whole batch logs it.
    ASSERT_EQ (chmod (temp.get().getFullPathName().toRawUTF8(), 0755), 0);
    const auto mine = temp / "mine";
    ASSERT_TRUE (mine.createDirectory());
    ASSERT_EQ (chmod (mine.getFullPathName().toRawUTF8(), 0777), 0);
    const ScopedUnprivilegedUser nobody;

    const auto from = mine / "source", to = mine / "stopped", unreadable = from / "Bank 1";
    for (int i = 0; i < 6; ++i)
        writeTestFile (from / ("Bank " + juce::String (i % 2) + "/P" + juce::String (i) + ".preset"),
                       thorneOnePresetBytes ({}));
    ASSERT_TRUE (to.createDirectory());
    const auto settings = thorne::conversionSettingsFor (temp / "Content");
    ASSERT_EQ (thorne::convertPresetTree (from, to, settings, [] (const juce::String&) {}).presetsConverted,
               6);
    ASSERT_TRUE ((to / "Bank 0/P0.preset").deleteFile());
    ASSERT_EQ (chmod (unreadable.getFullPathName().toRawUTF8(), 0), 0);

    log.clear();
    const auto continued = thorne::convertPresetTree (
            from, to, settings, [this] (const juce::String& t) { log += t; }, {}, {}, continueIt);
    ASSERT_EQ (chmod (unreadable.getFullPathName().toRawUTF8(), 0755), 0);

    EXPECT_EQ (continued.outcome, thorne::BatchOutcome::ran);
    EXPECT_TRUE (log.contains ("ERROR : Could not read folder : " + unreadable.getFullPathName() + " (" +
                               thorne::platform::describe ({ EACCES }) + ")\n"))
            << log;
    EXPECT_EQ (continued.presetsAlreadyConverted, 2);
    EXPECT_EQ (continued.presetsConverted, 1);
    EXPECT_EQ (documentsIn (to).size(), 6u);
}
#endif
