#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Beside Convert, how far a batch is: a bar with the count of presets done (moving to and fro while
    their number is not known) and, after it, the time the batch has taken, counted while it runs. The
    last batch's figures stay until the panel clears them. */
class ProgressStrip : public juce::Component, private juce::Timer
{
public:
    ProgressStrip();

    /** A batch begins: no preset done of a number not yet known, the clock at nought. */
    void started();

    /** The batch has done so many of the presets it has found (a total below nought: not yet known). */
    void progressed (int done, int total);

    /** The batch has ended with so many presets done; one that went to its end did all it found. */
    void ended (int done, bool wentToItsEnd);

    /** Hides the bar and empties the time, as before the first batch. */
    void cleared();

    int presetsDone() const noexcept { return done; }
    int presetTotal() const noexcept { return total; }

    /** How long ago, in milliseconds, the last batch ended. */
    juce::uint32 millisecondsSinceEnd() const noexcept
    {
        return juce::Time::getMillisecondCounter() - endTime;
    }

    void resized() override;

private:
    void timerCallback() override;
    void showProgress();

    double value = 0.0;
    juce::ProgressBar bar { value };
    juce::Label timeLine;
    int done = 0;
    int total = -1;
    double startTime = 0.0;   // in milliseconds, on JUCE's high-resolution clock
    juce::uint32 endTime = 0; // JUCE's millisecond counter when the last batch ended

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgressStrip)
};
