#include "PresetBytes.h"
#include "PresetFixture.h"
#include "TemporaryFolder.h"
#include "batch/ContentFolders.h"
#include "batch/PresetFile.h"
#include "translation/text/MemoryBlockBase64.h"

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

/** Opens every sample from the disk, and cuts it to half its length once it is open: its reading
    fails part-way. */
struct CutOnceOpened final : thorne::ClickSampleStore
{
    std::unique_ptr<thorne::SampleReader> open (const juce::File& sample) const override
    {
        auto opened = thorne::clickSamplesOnDisk().open (sample);
        juce::FileOutputStream out (sample);
        EXPECT_TRUE (out.openedOk() && out.setPosition (sample.getSize() / 2) && out.truncate().wasOk());
        return opened;
    }

    std::optional<thorne::OpenedSample> openSubstitute (const juce::File&, const juce::String&) const override
    {
        return std::nullopt;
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

    /** The document made in memory with the sample's text held whole in its element, as the writer
        escapes any attribute; or, when asked, without the sample, as for one that cannot be read. */
    std::string expectedDocument (bool withSample)
    {
        const auto translation =
                thorne::translatePreset ({ envelopeValues(), "Kick.wav" },
                                         thorne::conversionSettingsFor (root), [] (const juce::String&) {});

        auto& clickFile = *translation.document->getChildByName ("clickFile0");

        if (withSample)
            clickFile.setAttribute ("data",
                                    juce::String (thorne::memoryBlockBase64 (bytes.data(), bytes.size())));
        else
            thorne::dropClickSample (*translation.document);

        return thorneTwoText (*translation.document);
    }

    // Many pieces, and not a multiple of the pieces it is read in.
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
    std::optional<thorne::ClickSampleOutcome> outcome;

    EXPECT_TRUE (convertWith (nullptr, outcome) == expectedDocument (true));
    EXPECT_EQ (outcome, thorne::ClickSampleOutcome::embedded);
    EXPECT_EQ (log, "");
}

TEST_F (StreamedSampleTest, ASampleWhoseReadingFailsPartWayIsLeftOutOfTheDocumentWrittenAgain)
{
    const auto withoutSample = expectedDocument (false);
    std::optional<thorne::ClickSampleOutcome> outcome;
    const CutOnceOpened cut;

    EXPECT_TRUE (convertWith (&cut, outcome) == withoutSample);
    EXPECT_EQ (outcome, thorne::ClickSampleOutcome::unreadable);
    EXPECT_EQ (log, "ERROR : Could not read file : " + sample.getFullPathName() + "\n");
}
