// The stack a batch's thread needs, tried at the smallest a system gives a thread of its own (macOS's
// 512 KiB), by the deepest work a converting thread does: a preset whose large click sample is embedded
// a piece at a time through buffers on the thread's stack, written, then compared with what was
// written, and kept.

#include "PresetBytes.h"
#include "SampleBytes.h"
#include "TemporaryFolder.h"
#include "batch/BatchThread.h"
#include "batch/ContentFolders.h"
#include "batch/PresetFile.h"
#include "files/DestinationTree.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
constexpr size_t macOsThreadStack = 512 * 1024;
} // namespace

TEST (BatchThreadStack, ALargeSampleIsWrittenComparedAndKeptOnTheSmallestStackASystemGives)
{
    TemporaryFolder temp;
    const auto settings = thorne::conversionSettingsFor (temp / "Content");
    const auto clicks = thorne::content::thorne1ClicksDir (temp / "Content") / "Factory";
    writeTestFile (clicks / "Kick.wav", randomSampleBytes (3 << 20, 7));
    const auto preset = temp / "source" / "Kick.preset";
    writeTestFile (preset, thorneOnePresetBytes ({ 0.5f, 1.0f }, "Kick.wav"));
    const auto destination = temp / "destination";
    ASSERT_TRUE (destination.createDirectory());

    // The batch's own threads are given more than this; the test holds them to the smallest.
    static_assert (thorne::batchThreadStack >= macOsThreadStack);
    thorne::DestinationTree tree (destination);

    for (const auto place :
         { thorne::DocumentPlace::written, thorne::DocumentPlace::compared, thorne::DocumentPlace::kept })
    {
        std::optional<thorne::PresetResult> result;
        juce::StringArray lines;
        auto thread = thorne::platform::ThreadWithStack::start (
                macOsThreadStack,
                [&]
                {
                    result = thorne::convertPresetFile (
                            preset, tree, "Kick.preset", settings,
                            [&lines] (const juce::String& line) { lines.add (line); }, {}, place);
                });
        thread.join();

        ASSERT_TRUE (result.has_value()) << (int) place;
        EXPECT_EQ (result->outcome, thorne::PresetOutcome::converted) << (int) place;
        EXPECT_EQ (result->clickSample, thorne::ClickSampleOutcome::embedded) << (int) place;
        EXPECT_FALSE (lines.joinIntoString ("\n").contains ("ERROR")) << lines.joinIntoString ("\n");
    }

    const auto written = destination.getChildFile ("Kick.preset");
    EXPECT_GT (written.getSize(), (int64_t) (4 << 20)); // the sample's text is in it
}
