/*
 * Draws progress bars and labels and supplies typefaces on top of JUCE's V4 look. The constructor
 * enters the fixed colours in JUCE's colour table, while drawProgressBar reads textColour directly
 * and drawLabel asks the label for its colours. drawLabel takes its text from textDrawnIn, which
 * shortens it only if showPathShortened has marked the label, or the box it sits in, with a
 * property.
 */
#include "panel/PanelLook.h"

#include "panel/FallbackTypeface.h"
#include "panel/ShortenedPath.h"

namespace
{
const juce::Identifier shortensPath ("shortensPath");
} // namespace

const juce::Colour PanelLook::textColour = juce::Colours::black;
const juce::Colour PanelLook::focusColour { 0xff1a4f8b };
const juce::Colour PanelLook::focusColourOnDark { 0xff8fb8e0 };
const juce::Colour PanelLook::progressFill { 0xff8fb8e0 };
const juce::Colour PanelLook::progressTrack = juce::Colours::white;

PanelLook::PanelLook()
{
    setColour (juce::TextEditor::focusedOutlineColourId, focusColour);
    setColour (juce::ProgressBar::backgroundColourId, progressTrack);
    setColour (juce::ProgressBar::foregroundColourId, progressFill);
}

juce::Colour PanelLook::focusColourOn (juce::Colour background)
{
    // Brightness runs from 0 for black to 1 for white; exactly 0.5 still gets the dark blue.
    return background.getPerceivedBrightness() < 0.5f ? focusColourOnDark : focusColour;
}

void PanelLook::drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                 double progress, const juce::String& textToShow)
{
    // The base class gets an empty text so that it paints the bar alone; given textToShow, it
    // would draw the text a second time.
    juce::LookAndFeel_V4::drawProgressBar (g, bar, width, height, progress, {});

    if (textToShow.isEmpty())
        return;

    g.setColour (textColour);
    g.setFont ((float) height * 0.6f);
    g.drawText (textToShow, 0, 0, width, height, juce::Justification::centred, false);
}

void PanelLook::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    if (! label.isBeingEdited())
    {
        const auto font = getLabelFont (label);
        const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        g.setColour (label.findColour (juce::Label::textColourId));
        g.setFont (font);
        // As many lines as fit whole, but at least one: an area 40 high with a font 15 high allows
        // 2.
        g.drawFittedText (textDrawnIn (label), area, label.getJustificationType(),
                          std::max (1, (int) ((float) area.getHeight() / font.getHeight())),
                          label.getMinimumHorizontalScale());
    }

    if (! label.isBeingEdited() || label.isEnabled())
    {
        g.setColour (label.findColour (juce::Label::outlineColourId));
        g.drawRect (label.getLocalBounds());
    }
}

void PanelLook::showPathShortened (juce::Component& labelOrBox)
{
    labelOrBox.getProperties().set (shortensPath, true);
}

juce::String PanelLook::textDrawnIn (juce::Label& label)
{
    // A box makes its label anew with each look, so the box is asked too.
    const auto* box = dynamic_cast<juce::ComboBox*> (label.getParentComponent());
    const auto shortens =
            label.getProperties()[shortensPath] || (box != nullptr && box->getProperties()[shortensPath]);

    // Passing true counts focus held by a child of the label as well, so the whole path shows
    // while it is in use.
    if (! shortens || label.isBeingEdited() || label.hasKeyboardFocus (true))
        return label.getText();

    // The same border and font as in drawLabel, so the path is measured for the very area it is
    // drawn in.
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    return shortenedPath (label.getText(), getLabelFont (label), (float) area.getWidth());
}

juce::Typeface::Ptr PanelLook::getTypefaceForFont (const juce::Font& font)
{
    return FallbackTypeface::around (juce::LookAndFeel_V4::getTypefaceForFont (font));
}
