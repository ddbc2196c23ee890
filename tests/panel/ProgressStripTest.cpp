#include "PanelTesting.h"
#include "PresetBytes.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
juce::ProgressBar& barOf (ProgressStrip& strip)
{
    for (auto* c : strip.getChildren())
        if (auto* bar = dynamic_cast<juce::ProgressBar*> (c))
            return *bar;

    throw std::runtime_error ("no progress bar");
}
} // namespace

TEST (ProgressStrip, KeepsTheLastBatchsFiguresUntilABoxChanges)
{
    TemporaryFolder temp;
    writeTestFile (temp / "in/A.preset", thorneOnePresetBytes ({}));
    MainContentComponent panel (contentWithClicks (temp));
    auto& strip = child<ProgressStrip> (panel, "progress");
    auto& bar = barOf (strip);
    auto& time = child<juce::Label> (strip, "time");
    EXPECT_FALSE (bar.isVisible());
    EXPECT_EQ (time.getText(), "");

    // The destination's change is still on its way when Convert is pressed: the press is for the
    // folders the boxes name, and the change, reaching the panel once the batch has begun, leaves that
    // batch's bar.
    choose (panel, "fileChooser1", temp / "in");
    deliverNotifications();
    choose (panel, "fileChooser2", temp / "out");
    panel.convertAllPresets();
    waitForCheck (panel);
    waitForBatch (panel);
    ASSERT_TRUE ((temp / "out/A.preset").existsAsFile());
    EXPECT_TRUE (bar.isVisible());
    EXPECT_EQ (time.getText(), "0:00");
    EXPECT_EQ (strip.presetsDone(), 1);
    EXPECT_EQ (strip.presetTotal(), 1);

    // Either box takes the figures away with the summary.
    for (auto [picker, folder] :
         { std::pair ("fileChooser2", temp / "other"), std::pair ("fileChooser1", temp / "out") })
    {
        strip.started();
        strip.ended (1, true);
        ASSERT_TRUE (bar.isVisible());
        choose (panel, picker, folder);
        deliverNotifications();
        EXPECT_FALSE (bar.isVisible()) << picker;
        EXPECT_EQ (time.getText(), "") << picker;
    }
}
