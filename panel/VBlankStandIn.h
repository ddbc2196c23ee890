#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Paints what the windows have asked to repaint while a window hears no vertical blank.
    On Windows JUCE hands a window's repaints to the system only at the display's vertical blank
    (DXGI's WaitForVBlank), which Wine never gives, so that a window there shows its first frame only.
    Once a quarter of a second passes without a blank, this paints every window's pending repaints
    sixty times a second until the blanks come again; elsewhere, and while they come, it does nothing. */
class VBlankStandIn : private juce::Timer
{
public:
    /** Watches the vertical blanks of the window that holds the component given. */
    explicit VBlankStandIn (juce::Component& window);

private:
    void timerCallback() override;
    void vblankCame();

    juce::VBlankAttachment vblank;
    bool heardVBlank = false;
    bool standingIn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VBlankStandIn)
};
