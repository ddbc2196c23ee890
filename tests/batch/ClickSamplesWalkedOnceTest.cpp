#include "batch/ClickSamplesWalkedOnce.h"
#include "SampleBytes.h"
#include "TemporaryFolder.h"
#include "translation/PresetTranslation.h"

#include <gtest/gtest.h>

namespace
{
class ClickSamplesWalkedOnceTest : public testing::Test
{
protected:
    /** The document of a preset naming the sample, as the batch's store gives it its sample. */
    std::string documentFor (const std::string& clickName)
    {
        log.clear();
        const auto translation =
                thorne::translatePreset ({ {}, clickName }, { { thorne1, thorne2 }, &samples },
                                         [this] (const juce::String& t) { log += t; });
        thorne::StringSink sink;
        EXPECT_TRUE (thorne::writeTranslation (translation, sink));
        return sink.text;
    }

    static bool embeds (const std::string& document, const std::string& bytes)
    {
        return document.find ("data=\"" + embedded (bytes) + "\"") != std::string::npos;
    }

    TemporaryFolder temp;
    const juce::File thorne1 = temp / "Thorne1 Clicks";
    const juce::File thorne2 = temp / "Thorne2 Clicks";
    thorne::ClickSamplesWalkedOnce samples;
    juce::String log;
};
} // namespace

TEST_F (ClickSamplesWalkedOnceTest, ReadsASampleRewrittenInPlaceAfreshForTheNextPreset)
{
    // Written over in place, with the same size and the same time of last change: only reading the file
    // again tells the bytes apart.
    const auto sample = thorne1 / "Factory/Kick.wav";
    writeTestFile (sample, "first bytes");
    const auto changed = sample.getLastModificationTime();
    EXPECT_TRUE (embeds (documentFor ("Kick.wav"), "first bytes"));

    {
        juce::FileOutputStream rewritten (sample);
        ASSERT_TRUE (rewritten.openedOk() && rewritten.setPosition (0) &&
                     rewritten.write ("other bytes", 11));
    }
    ASSERT_EQ (sample.getSize(), 11);
    ASSERT_TRUE (sample.setLastModificationTime (changed));

    EXPECT_TRUE (embeds (documentFor ("Kick.wav"), "other bytes"));
    EXPECT_EQ (log, "");
}

TEST_F (ClickSamplesWalkedOnceTest, ListsAFolderOnceAndPassesOverMatchesThatCannotBeRead)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "a link that leads nowhere needs the right to make links on Windows";
#else
    ASSERT_TRUE ((thorne1 / "Moved").createDirectory());
    ASSERT_TRUE ((temp / "nowhere").createSymbolicLink (thorne1 / "Moved/A Kick.wav", false));
    writeTestFile (thorne1 / "Moved/B Kick.wav", "readable");
    const auto lookedUp = (thorne1 / "Factory/Kick.wav").getFullPathName();

    EXPECT_TRUE (embeds (documentFor ("Kick.wav"), "readable"));
    EXPECT_EQ (log, "Warning : Could not find file : " + lookedUp +
                            "\n using : " + (thorne1 / "Moved/B Kick.wav").getFullPathName() + "\n");

    // A file added to a folder already listed is not found: the batch lists each folder once.
    writeTestFile (thorne1 / "Moved/Snare.wav", "added");
    documentFor ("Snare.wav");
    EXPECT_EQ (log,
               "ERROR : Could not find file : " + (thorne1 / "Factory/Snare.wav").getFullPathName() + "\n");
#endif
}
