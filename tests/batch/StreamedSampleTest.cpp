#include "PresetBytes.h"
#include "PresetFixture.h"
#include "TemporaryFolder.h"
#include "batch/ContentFolders.h"
#include "batch/PresetFile.h"
#include "translation/EmbeddedSample.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
/** Every value positive, so every group of the three envelopes is a break-point. */
std::vector<float> envelopeValues()
{
    std::vector<float> values (784, 0.25f);
    values[770] = 6.0f;
    return values;
}

/** The samples on the disk, each read whole: the document as it was made before samples were streamed. */
struct HeldWhole : thorne::ClickSampleStore
{
    bool holdsFile (const juce::File& file) const override
    {
        return thorne::clickSamplesOnDisk().holdsFile (file);
    }

    std::optional<juce::File> findSubstitute (const juce::File& folder,
                                              const juce::String& name) const override
    {
        return thorne::clickSamplesOnDisk().findSubstitute (folder, name);
    }

    thorne::FileReadResult readEmbedded (const juce::File& sample, juce::String& text) const override
    {
        return thorne::clickSamplesOnDisk().readEmbedded (sample, text);
    }
};

/** Streams every sample, and cuts it to half its length once it is open: its reading fails part-way. */
struct CutOnceOpened final : HeldWhole
{
    bool streamsLargeSamples() const override { return true; }

    thorne::FileReadResult readOrOpenEmbedded (const juce::File& sample, juce::String&,
                                               std::unique_ptr<thorne::FileReader>& streamed) const override
    {
        streamed = std::make_unique<thorne::FileReader> (sample);
        juce::FileOutputStream out (sample);
        EXPECT_TRUE (out.openedOk() && out.setPosition (sample.getSize() / 2) && out.truncate().wasOk());
        return thorne::FileReadResult::read;
    }
};

class StreamedSampleTest : public testing::Test
{
protected:
    StreamedSampleTest()
    {
        std::mt19937 random (5);
        bytes.resize (sampleSize);
        for (auto& byte : bytes)
            byte = (char) random();
        writeTestFile (sample, bytes);
        writeTestFile (source, thorneOnePresetBytes (envelopeValues(), "Kick.wav"));
    }

    /** The document written for the preset from this store, and what it logged. */
    std::string convertWith (const thorne::ClickSampleStore* store,
                             std::optional<thorne::ClickSampleOutcome>& outcome)
    {
        auto settings = thorne::conversionSettingsFor (root);
        if (store != nullptr)
            settings.clickSamples = store;
        const auto target = temp / ("out " + juce::String (++converted)) / "A.preset";
        log.clear();
        const auto result = thorne::convertPresetFile (source, target, settings,
                                                       [this] (const juce::String& line) { log += line; });
        EXPECT_EQ (result.outcome, thorne::PresetOutcome::converted) << log;
        outcome = result.clickSample;
        EXPECT_EQ (
                target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"),
                1)
                << "nothing but the document is left beside it";
        juce::MemoryBlock written;
        target.loadFileAsData (written);
        return written.toString().toStdString();
    }

    /** The document made in memory, the sample read whole or unreadable. */
    std::string expectedWith (const thorne::ClickSampleStore& store)
    {
        auto settings = thorne::conversionSettingsFor (root);
        settings.clickSamples = &store;
        const auto translation = thorne::translatePreset ({ envelopeValues(), "Kick.wav" }, settings,
                                                          [] (const juce::String&) {});
        return thorneTwoText (*translation.document);
    }

    // Past the size whose text is held whole, and not a multiple of the pieces it is read in.
    static constexpr size_t sampleSize = (5 << 20) + 7;

    TemporaryFolder temp;
    const juce::File root = temp / "Content";
    const juce::File sample = thorne::content::thorne1ClicksDir (root) / "Factory/Kick.wav";
    const juce::File source = temp / "source/A.preset";
    std::string bytes;
    juce::String log;
    int converted = 0;
};
} // namespace

TEST_F (StreamedSampleTest, WritesTheSameBytesAsASampleHeldWhole)
{
    ASSERT_TRUE (thorne::streamsWhenEmbedded (sampleSize));
    std::optional<thorne::ClickSampleOutcome> outcome;

    EXPECT_TRUE (convertWith (nullptr, outcome) == expectedWith (HeldWhole()));
    EXPECT_EQ (outcome, thorne::ClickSampleOutcome::embedded);
    EXPECT_EQ (log, "");
}

TEST_F (StreamedSampleTest, ASampleWhoseReadingFailsPartWayIsLeftOutOfTheDocumentWrittenAgain)
{
    struct Unreadable final : HeldWhole
    {
        thorne::FileReadResult readEmbedded (const juce::File&, juce::String&) const override
        {
            return thorne::FileReadResult::unreadable;
        }
    };

    const auto withoutSample = expectedWith (Unreadable());
    std::optional<thorne::ClickSampleOutcome> outcome;
    const CutOnceOpened cut;

    EXPECT_TRUE (convertWith (&cut, outcome) == withoutSample);
    EXPECT_EQ (outcome, thorne::ClickSampleOutcome::unreadable);
    EXPECT_EQ (log, "ERROR : Could not read file : " + sample.getFullPathName() + "\n");
}
