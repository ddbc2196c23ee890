#include "panel/VBlankStandIn.h"

#include "files/platform/Desktop.h"

#include <utility>

namespace
{
// A display gives a blank every 17 ms or sooner, so a window that hears none for a quarter of a second
// is on one that gives none.
constexpr int watchMilliseconds = 250;
constexpr int standInHz = 60;
} // namespace

VBlankStandIn::VBlankStandIn (juce::Component& window)
{
    // On a system whose windows repaint on a timer of their own a listener would only start JUCE's
    // own blank timer, sixty wake-ups a second.
    if (thorne::platform::windowsPaintOnlyAtVerticalBlank())
    {
        vblank = juce::VBlankAttachment { &window, [this] { vblankCame(); } };
        startTimer (watchMilliseconds);
    }
}

void VBlankStandIn::vblankCame()
{
    heardVBlank = true;

    if (std::exchange (standingIn, false))
        startTimer (watchMilliseconds);
}

void VBlankStandIn::timerCallback()
{
    if (std::exchange (heardVBlank, false))
        return;

    if (! std::exchange (standingIn, true))
        startTimerHz (standInHz);

    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        juce::ComponentPeer::getPeer (i)->performAnyPendingRepaintsNow();
}
