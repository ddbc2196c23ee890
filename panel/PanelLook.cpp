#include "panel/PanelLook.h"

#include "panel/FallbackTypeface.h"

const juce::Colour PanelLook::textColour = juce::Colours::black;
const juce::Colour PanelLook::focusColour { 0xff1a4f8b };
const juce::Colour PanelLook::progressFill { 0xff8fb8e0 };
const juce::Colour PanelLook::progressTrack = juce::Colours::white;

PanelLook::PanelLook()
{
    setColour (juce::TextEditor::focusedOutlineColourId, focusColour);
    setColour (juce::ProgressBar::backgroundColourId, progressTrack);
    setColour (juce::ProgressBar::foregroundColourId, progressFill);
}

void PanelLook::drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                 double progress, const juce::String& textToShow)
{
    juce::LookAndFeel_V4::drawProgressBar (g, bar, width, height, progress, {});

    if (textToShow.isEmpty())
        return;

    g.setColour (textColour);
    g.setFont ((float) height * 0.6f);
    g.drawText (textToShow, 0, 0, width, height, juce::Justification::centred, false);
}

void PanelLook::drawLabel (juce::Graphics& g, juce::Label& label)
{
    if (label.isEnabled() || label.isBeingEdited())
    {
        juce::LookAndFeel_V4::drawLabel (g, label);
        return;
    }

    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    const auto font = getLabelFont (label);
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    g.setColour (label.findColour (juce::Label::textColourId));
    g.setFont (font);
    g.drawFittedText (label.getText(), area, label.getJustificationType(),
                      std::max (1, (int) ((float) area.getHeight() / font.getHeight())),
                      label.getMinimumHorizontalScale());
}

juce::Typeface::Ptr PanelLook::getTypefaceForFont (const juce::Font& font)
{
    return FallbackTypeface::around (juce::LookAndFeel_V4::getTypefaceForFont (font));
}
