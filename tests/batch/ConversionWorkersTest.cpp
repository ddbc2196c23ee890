// The batch's converting threads: whatever order they finish in, every item of the walk comes back in
// the walk's order with its own lines and result, and the threads end only once what they hold is
// written.

#include "batch/ConversionWorkers.h"
#include "PresetBytes.h"
#include "SampleBytes.h"
#include "TemporaryFolder.h"
#include "batch/ContentFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

namespace
{
// A time-out against a hang, never a measure: the batch's own waits are short and repeated.
constexpr auto aLongWhile = std::chrono::minutes (1);

class ConversionWorkersTest : public testing::Test
{
protected:
    ConversionWorkersTest() { destination.createDirectory(); }

    static juce::String nameOf (int item) { return juce::String (item).paddedLeft ('0', 2); }

    /** A preset whose click sample, of the size, is in the clicks folder: a large one holds its thread
        for long. */
    juce::File presetWithSample (const juce::String& name, size_t sampleSize) const
    {
        writeTestFile (clicks / (name + ".wav"),
                       randomSampleBytes (sampleSize, (unsigned) name.getIntValue()));
        return presetNaming (name, (name + ".wav").toStdString());
    }

    juce::File presetNaming (const juce::String& name, const std::string& clickName) const
    {
        const auto file = source / (name + ".preset");
        writeTestFile (file, thorneOnePresetBytes ({ 0.5f, 1.0f }, clickName));
        return file;
    }

    /** The document of the preset converted on its own. */
    std::string convertedAlone (const juce::File& preset) const
    {
        const auto target = temp / "alone" / preset.getFileName();
        EXPECT_EQ (thorne::convertPresetFile (preset, target, settings, [] (const juce::String&) {}).outcome,
                   thorne::PresetOutcome::converted);
        return contentOf (target);
    }

    static std::string contentOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        return file.loadFileAsData (bytes) ? std::string ((const char*) bytes.getData(), bytes.getSize())
                                           : std::string ("(unreadable)");
    }

    static thorne::WalkedItem itemHolding (const juce::String& line)
    {
        thorne::WalkedItem item;
        item.lines.add (line);
        return item;
    }

    TemporaryFolder temp;
    const juce::File source = temp / "source", destination = temp / "destination";
    const juce::File clicks = thorne::content::thorne1ClicksDir (temp / "Content") / "Factory";
    const thorne::ConversionSettings settings = thorne::conversionSettingsFor (temp / "Content");
};
} // namespace

TEST_F (ConversionWorkersTest, GivesBackEveryItemInTheWalksOrderWithItsOwnLinesAndResult)
{
    // Each round begins with a preset whose large sample holds its thread while the items after it are
    // done: an item passed on is done at once, a small preset soon after. None may come back before
    // those ahead of it, and a preset that fails keeps its failure to itself.
    enum class Made
    {
        largeSample,
        passedOn,
        noSample,
        notAPreset,
        sampleMissing,
        sourceMissing,
        targetStanding
    };
    struct Expected
    {
        Made made;
        std::optional<thorne::PresetOutcome> outcome; // none for an item passed on
        std::optional<thorne::ClickSampleOutcome> clickSample;
        bool logsAnError; // naming the item's own preset, target or sample
    };
    using Outcome = thorne::PresetOutcome;
    using Sample = thorne::ClickSampleOutcome;
    const std::vector<Expected> round = {
        { Made::largeSample, Outcome::converted, Sample::embedded, false },
        { Made::passedOn, std::nullopt, std::nullopt, false },
        { Made::noSample, Outcome::converted, std::nullopt, false },
        { Made::notAPreset, Outcome::notAPreset, std::nullopt, true },
        { Made::sampleMissing, Outcome::converted, Sample::notFound, true },
        { Made::passedOn, std::nullopt, std::nullopt, false },
        { Made::sourceMissing, Outcome::unreadable, std::nullopt, true },
        { Made::targetStanding, Outcome::writeFailed, std::nullopt, true },
    };
    constexpr int rounds = 4;
    const int items = rounds * (int) round.size();

    const auto expectedOf = [&round] (int item) { return round[(size_t) item % round.size()]; };
    const auto sourceOf = [this, &expectedOf] (int item)
    {
        const auto name = nameOf (item);
        switch (expectedOf (item).made)
        {
            case Made::largeSample:
                return presetWithSample (name, 4 << 20);
            case Made::noSample:
                return presetNaming (name, {});
            case Made::notAPreset:
                writeTestFile (source / (name + ".preset"), "not a preset " + name.toStdString());
                return source / (name + ".preset");
            case Made::sampleMissing:
                return presetNaming (name, ("Lost" + name + ".wav").toStdString());
            case Made::targetStanding:
                writeTestFile (destination / (name + ".preset"), "the user's own");
                return presetNaming (name, {});
            case Made::sourceMissing:
            case Made::passedOn:
                break;
        }
        return source / (name + ".preset");
    };

    std::vector<juce::File> sources;
    for (int i = 0; i < items; ++i)
        sources.push_back (sourceOf (i));

    thorne::DestinationTree tree (destination);
    std::vector<thorne::WalkedItem> back;
    const auto takeDone = [&back] (thorne::ConversionWorkers& workers)
    {
        for (auto& item : workers.takeDone())
            back.push_back (std::move (item));
    };
    {
        thorne::ConversionWorkers workers (tree, settings);

        for (int i = 0; i < items; ++i)
        {
            ASSERT_TRUE (workers.waitForRoom (aLongWhile));
            auto item = itemHolding ("item " + nameOf (i));
            if (expectedOf (i).made == Made::passedOn)
                workers.pass (std::move (item));
            else
                workers.convert (std::move (item), sources[(size_t) i], nameOf (i) + ".preset");
            takeDone (workers);
        }

        ASSERT_TRUE (workers.waitForAll (aLongWhile));
        takeDone (workers);
    }

    ASSERT_EQ ((int) back.size(), items);
    for (int i = 0; i < items; ++i)
    {
        SCOPED_TRACE ("item " + nameOf (i));
        const auto& item = back[(size_t) i];
        const auto expected = expectedOf (i);
        ASSERT_FALSE (item.lines.isEmpty());
        EXPECT_EQ (item.lines[0], "item " + nameOf (i));
        ASSERT_EQ (item.lines.size(), expected.logsAnError ? 2 : 1) << item.lines.joinIntoString ("\n");
        if (expected.logsAnError)
        {
            EXPECT_TRUE (item.lines[1].startsWith ("ERROR : ") && item.lines[1].contains (nameOf (i) + "."))
                    << item.lines[1];
        }

        ASSERT_EQ (item.result.has_value(), expected.outcome.has_value());
        if (! item.result)
            continue;

        EXPECT_EQ (item.result->outcome, *expected.outcome);
        EXPECT_EQ (item.result->clickSample, expected.clickSample);

        const auto target = destination / (nameOf (i) + ".preset");
        if (expected.outcome == Outcome::converted)
            EXPECT_EQ (contentOf (target), convertedAlone (sources[(size_t) i]));
        else if (expected.made == Made::targetStanding)
            EXPECT_EQ (contentOf (target), "the user's own");
        else
            EXPECT_FALSE (target.exists());
    }
}

TEST_F (ConversionWorkersTest, EndOnlyOnceThePresetsInHandAreWritten)
{
    // A batch whose memory runs out while it waits for the presets in hand ends its workers there and
    // then: their end waits for those presets, and the writeback's end and the tree's sync follow, as
    // at the end of any batch.
    constexpr int presets = 8;
    std::vector<juce::File> sources;
    for (int i = 0; i < presets; ++i)
        sources.push_back (presetWithSample (nameOf (i), 2 << 20));

    thorne::DestinationTree tree (destination);
    thorne::BackgroundWriteback writeback (tree.getDurability().eachDocument);
    tree.writeBackThrough (writeback);
    {
        thorne::ConversionWorkers workers (tree, settings);
        for (int i = 0; i < presets; ++i)
        {
            ASSERT_TRUE (workers.waitForRoom (aLongWhile));
            workers.convert (itemHolding ("item " + nameOf (i)), sources[(size_t) i],
                             "Kit/" + nameOf (i) + ".preset");
        }
    }
    EXPECT_TRUE (writeback.finish());
    EXPECT_TRUE (tree.sync());

    // Every document whole, and nothing beside them: no temporary file left behind.
    const auto kit = destination / "Kit";
    EXPECT_EQ (kit.getNumberOfChildFiles (juce::File::findFilesAndDirectories), presets);
    for (int i = 0; i < presets; ++i)
        EXPECT_EQ (contentOf (kit / (nameOf (i) + ".preset")), convertedAlone (sources[(size_t) i])) << i;
}
