#include "batch/DestinationQuestion.h"
#include "PresetBytes.h"
#include "SpecialFiles.h"
#include "TemporaryFolder.h"
#include "TreeContent.h"
#include "batch/ContentFolders.h"
#include "batch/PresetBatch.h"
#include "files/DestinationTree.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using State = thorne::DestinationState;
using Outcome = thorne::BatchOutcome;

/** A source of three presets and a file that is none, and a batch of it made into a folder, whole or
    stopped after its first document. */
class DestinationQuestionTest : public testing::Test
{
public:
    void SetUp() override
    {
        for (const auto* name : { "A.preset", "Bank/B.preset", "Bank/C.preset" })
            writeTestFile (source / name, thorneOnePresetBytes ({}));
        writeTestFile (source / "Bad.preset", "not a preset");
    }

    thorne::BatchReport batch (const juce::File& to, thorne::BatchMode mode = thorne::BatchMode::convert,
                               thorne::StoppedBatchRule rule = thorne::StoppedBatchRule::refuse)
    {
        return thorne::convertPresetTree (
                source, to, thorne::conversionSettingsFor (temp / "Content"), [] (const juce::String&) {}, {},
                {}, rule, mode);
    }

    /** What a batch stopped before its last preset leaves: every document but that one's. */
    void stopBatchBeforeItsLastPreset()
    {
        ASSERT_EQ (batch (destination).outcome, Outcome::ran);
        ASSERT_TRUE ((destination / "Bank/C.preset").deleteFile());
    }

    TemporaryFolder temp;
    const juce::File source = temp / "source";
    juce::File destination = temp / "destination";
};
} // namespace

// Each kind of destination, asked of the paths as the window asks, and the batch's own answer for the
// same folders: a batch that converts (refusing a stopped batch), one that continues, and a dry run.
TEST_F (DestinationQuestionTest, TellsWhatEachDestinationIsAndTheBatchActsOnTheSameAnswer)
{
    struct Case
    {
        const char* what;
        std::function<void (DestinationQuestionTest&)> make; // in the destination, made as a folder first
        bool isFolder;
        State state;
        Outcome converting, continuing, dryRun;
    };

    const std::vector<Case> cases = {
        { "empty, hidden entries aside", [] (auto& t) { writeTestFile (t.destination / ".DS_Store", "x"); },
          true, State::empty, Outcome::ran, Outcome::ran, Outcome::ran },
        { "still to be made", [] (auto&) {}, false, State::toBeMade, Outcome::ran, Outcome::ran,
          Outcome::ran },
        { "the user's file", [] (auto& t) { writeTestFile (t.destination / "notes.txt", "x"); }, true,
          State::notEmpty, Outcome::destinationNotEmpty, Outcome::destinationNotEmpty,
          Outcome::destinationNotEmpty },
        { "a stopped batch", [] (auto& t) { t.stopBatchBeforeItsLastPreset(); }, true, State::stoppedBatch,
          Outcome::destinationHoldsStoppedBatch, Outcome::ran, Outcome::destinationHoldsStoppedBatch },
        // Only the file that is no preset is left: continuing would convert nothing.
        { "a whole batch", [] (auto& t) { (void) t.batch (t.destination); }, true, State::wholeBatch,
          Outcome::destinationHoldsStoppedBatch, Outcome::ran, Outcome::destinationHoldsStoppedBatch },
        { "a folder at a document's place", [] (auto& t) { (t.destination / "A.preset").createDirectory(); },
          true, State::notAFileAtDocumentPlace, Outcome::notAFileAtDocumentPlace,
          Outcome::notAFileAtDocumentPlace, Outcome::notAFileAtDocumentPlace },
        { "a file, not a folder", [] (auto& t) { writeTestFile (t.destination, "x"); }, false,
          State::notAFolder, Outcome::folderMissing, Outcome::folderMissing, Outcome::folderMissing },
        { "in a folder that is missing", [] (auto& t) { t.destination = t.temp / "missing/destination"; },
          false, State::parentMissing, Outcome::folderMissing, Outcome::folderMissing,
          Outcome::folderMissing },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        destination = temp / "destination";
        if (c.isFolder)
            destination.createDirectory();
        c.make (*this);
        const auto to = destination;
        const auto before = treeOf (temp.get());

        const auto answer = thorne::askAboutDestination (source, to);
        EXPECT_EQ (answer.state, c.state);
        EXPECT_EQ (answer.verifiable, c.state == State::stoppedBatch || c.state == State::wholeBatch ||
                                              c.state == State::notAFileAtDocumentPlace);
        EXPECT_EQ (treeOf (temp.get()), before) << "the question touched nothing";

        EXPECT_EQ (batch (to, thorne::BatchMode::dryRun).outcome, c.dryRun);
        EXPECT_EQ (treeOf (temp.get()), before) << "a dry run touched nothing";

        // A refused batch leaves the destination as it was; the continued one runs last.
        EXPECT_EQ (batch (to).outcome, c.converting);
        if (c.converting != Outcome::ran)
        {
            EXPECT_EQ (treeOf (temp.get()), before);
        }
        EXPECT_EQ (batch (to, thorne::BatchMode::convert, thorne::StoppedBatchRule::continueIt).outcome,
                   c.continuing);

        destination.deleteRecursively();
        destination.deleteFile();
    }
}

// A stopped batch says how many presets are left; a whole one what is left that no batch converts.
TEST_F (DestinationQuestionTest, SaysWhatABatchOfTheSourceLeft)
{
    stopBatchBeforeItsLastPreset();
    const auto stopped = thorne::askAboutDestination (source, destination);
    ASSERT_EQ (stopped.state, State::stoppedBatch);
    EXPECT_EQ (stopped.documentsThere.size(), 2u);
    EXPECT_EQ (stopped.presetsLeft, 2u); // C.preset and the file that is no preset

    (void) batch (destination, {}, thorne::StoppedBatchRule::continueIt);
    const auto whole = thorne::askAboutDestination (source, destination);
    ASSERT_EQ (whole.state, State::wholeBatch);
    EXPECT_EQ (whole.presetsLeft, 1u);
    EXPECT_EQ (whole.notPresetsLeft, 1);
    EXPECT_EQ (whole.unreadableLeft, 0);
}

// Asked of the paths alone: either folder inside the other, whatever they hold.
TEST_F (DestinationQuestionTest, RefusesEitherFolderInsideTheOther)
{
    EXPECT_EQ (thorne::askAboutDestination (source, source).state, State::insideSource);
    EXPECT_EQ (thorne::askAboutDestination (source, source / "Bank").state, State::insideSource);
    EXPECT_EQ (thorne::askAboutDestination (source, source / "Bank/../New").state, State::insideSource);
    EXPECT_EQ (thorne::askAboutDestination (source / "Bank", source).state, State::sourceInside);
    EXPECT_EQ (thorne::askAboutDestination (source, juce::File()).state, State::notAFolder);
}

// Another batch converting into the destination holds it: the question says so, and only asks.
TEST_F (DestinationQuestionTest, SaysThatAnotherBatchHoldsTheDestinationWithoutHoldingIt)
{
    destination.createDirectory();
    thorne::DestinationTree other (destination);
    ASSERT_TRUE (other.holdForBatch());

    EXPECT_EQ (thorne::askAboutDestination (source, destination).state, State::heldByAnotherBatch);
    EXPECT_EQ (batch (destination, thorne::BatchMode::dryRun).outcome,
               Outcome::destinationHeldByAnotherBatch);
    EXPECT_EQ (thorne::askAboutDestination (source, destination).state, State::heldByAnotherBatch);
}
