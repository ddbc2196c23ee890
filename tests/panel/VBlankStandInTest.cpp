#include "panel/VBlankStandIn.h"

#include <gtest/gtest.h>

namespace
{
/** A window that counts the frames drawn of it. */
struct CountedWindow : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::lightgrey);
        ++paints;
    }

    int paints = 0;
};

/** Runs the message loop until the window has been painted, or the time given has passed. */
bool paintedWithin (const CountedWindow& window, juce::uint32 milliseconds)
{
    const auto deadline = juce::Time::getMillisecondCounter() + milliseconds;

    while (window.paints == 0 && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    return window.paints > 0;
}
} // namespace

// Under Wine no vertical blank ever comes, and without a stand-in a window showed its first frame
// and then nothing that was asked of it until it was minimised and restored.
TEST (VBlankStandIn, EveryRepaintAskedForIsPaintedWhileTheMessageLoopRuns)
{
    CountedWindow window;
    window.setSize (200, 100);
    window.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    window.setVisible (true);
    VBlankStandIn standIn { window };
    ASSERT_TRUE (paintedWithin (window, 10000)) << "the first frame";

    for (int repaint = 1; repaint <= 3; ++repaint)
    {
        window.paints = 0;
        window.repaint();
        EXPECT_TRUE (paintedWithin (window, 2000)) << "repaint " << repaint;
    }
}
