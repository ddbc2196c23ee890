/*
 * Shows a batch's progress as a bar and a running time. started, progressed and ended set the
 * counts and pass them through showProgress to the bar, while a timer refreshes the time
 * separately between started and ended.
 */
#include "panel/ProgressStrip.h"

#include "panel/PanelLook.h"
#include "translation/Messages.h"

namespace
{
constexpr int timeWidth = 66;
constexpr int gap = 4;
} // namespace

ProgressStrip::ProgressStrip()
    : juce::Component ("progress")
    , timeLine ("time", {})
{
    // Added without being shown: the bar stays hidden until started.
    addChildComponent (bar);
    addAndMakeVisible (timeLine);
    timeLine.setColour (juce::Label::textColourId, PanelLook::textColour);
    timeLine.setFont (juce::Font (12.0f));
    timeLine.setJustificationType (juce::Justification::centred);
}

void ProgressStrip::started()
{
    done = 0;
    total = -1;
    startTime = juce::Time::getMillisecondCounterHiRes();
    bar.setVisible (true);
    showProgress();
    startTimer (250);
    // Called at once, as the first tick comes only after 250 ms and the last batch's time would
    // stand until then.
    timerCallback();
}

void ProgressStrip::progressed (int presetsDone, int presetTotal)
{
    done = presetsDone;
    total = presetTotal;
    showProgress();
}

void ProgressStrip::ended (int presetsDone, bool wentToItsEnd)
{
    // Read from the same counter as in millisecondsSinceEnd, whose unsigned subtraction stays
    // right when the counter wraps.
    endTime = juce::Time::getMillisecondCounter();
    stopTimer();
    timerCallback();
    done = presetsDone;
    // A batch that went to its end fills the bar even if its total was never reported; a stopped
    // one keeps the total it had.
    total = wentToItsEnd ? presetsDone : total;
    showProgress();
}

void ProgressStrip::cleared()
{
    bar.setVisible (false);
    timeLine.setText ({}, juce::dontSendNotification);
}

void ProgressStrip::resized()
{
    auto area = getLocalBounds();
    timeLine.setBounds (area.removeFromRight (timeWidth));
    bar.setBounds (area.withTrimmedRight (gap));
}

void ProgressStrip::showProgress()
{
    // The bar moves to and fro while the number of presets is not known.
    value = total > 0 ? juce::jlimit (0.0, 1.0, done / (double) total) : total == 0 ? 1.0 : -1.0;
    bar.setTextToDisplay (thorne::messages::progress (done, total));
}

void ProgressStrip::timerCallback()
{
    timeLine.setText (
            thorne::messages::elapsed ((juce::Time::getMillisecondCounterHiRes() - startTime) / 1000.0),
            juce::dontSendNotification);
}
