#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Convert or Check, which becomes Stop while the batch it started runs. It tells a press that is the
    second click of a double click apart, so that a double click starts a batch and does not stop it at
    once. */
class ConvertButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;

    /** Whether the press being handled is the second (or later) click of a quick series; asked once. */
    bool takeRepeatedClick() noexcept { return std::exchange (repeatedClick, false); }

    void mouseDown (const juce::MouseEvent& event) override
    {
        repeatedClick = event.getNumberOfClicks() > 1;
        juce::TextButton::mouseDown (event);
    }

private:
    bool repeatedClick = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConvertButton)
};
