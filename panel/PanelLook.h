#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The panel's look: JUCE's own, with the colours that keep every text and the focus frame readable on
    the panel's light grey. */
class PanelLook : public juce::LookAndFeel_V4
{
public:
    /** Black: 13:1 on the panel's grey, where JUCE's default white is 1.5:1. */
    static const juce::Colour textColour;

    /** The frame around the control that has the keyboard: 6:1 on the grey, where JUCE's default blue
        is 2:1; on the log's dark background (1.6:1 there) a light blue, 6:1. */
    static const juce::Colour focusColour;
    static const juce::Colour focusColourOnDark;

    /** The frame's colour on what lies behind it. */
    static juce::Colour focusColourOn (juce::Colour background);

    /** The progress bar's fill and the track it moves along. */
    static const juce::Colour progressFill;
    static const juce::Colour progressTrack;

    PanelLook();

    /** JUCE picks a grey between the bar's two colours for its text, which stands out from neither;
        this draws it in the text colour, readable on both. */
    void drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height, double progress,
                          const juce::String& textToShow) override;

    /** JUCE draws the text of a label whose control is disabled at half strength, 3.6:1 on the grey;
        a label is read, not used, and the pickers' labels and paths still name the folders a running
        batch converts between, so this one keeps its full colour. */
    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    /** Has a label, or the text of a box, drawn with its path shortened in the middle to its width
        while it does not have the keyboard; its text stays the whole path. */
    static void showPathShortened (juce::Component& labelOrBox);

    /** The text drawLabel draws in the label. */
    juce::String textDrawnIn (juce::Label& label);

    /** The font's typeface, drawing with other installed faces the characters it lacks (CJK, emoji). */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    /** A box's buttons as high as the window's own, with their smaller text, so that the three of the
        missing-clicks box fit in a box no wider than the window. */
    int getAlertWindowButtonHeight() override { return 24; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelLook)
};
