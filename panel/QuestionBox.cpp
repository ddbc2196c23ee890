/*
 * Builds an alert window whose buttons can be pressed by letter, Return or Escape. addAnswer is
 * called for each button before ask, since it sets up the keys, the focus order and the default
 * button that ask gives the keyboard to. It also leaves properties on the button, from which Look
 * later draws the underline and the heavier frame.
 */
#include "panel/QuestionBox.h"

namespace
{
const juce::Identifier letterAtProperty ("letterAt");
const juce::Identifier byDefaultProperty ("byDefault");
} // namespace

QuestionBox::QuestionBox (const juce::String& title, const juce::String& question, juce::Component* centredOn)
    : juce::AlertWindow (title, question, juce::MessageBoxIconType::NoIcon, centredOn)
{
    setLookAndFeel (&look);
}

QuestionBox::~QuestionBox()
{
    // look is a member and is destroyed before the AlertWindow base, so the window must let go of
    // it first.
    setLookAndFeel (nullptr);
}

void QuestionBox::addAnswer (const juce::String& buttonText, int result, juce::juce_wchar letter, Role role)
{
    letter = juce::CharacterFunctions::toLowerCase (letter);
    // Both sides are in lower case, so "Don't Save" with 'S' gives 6. A letter the text lacks
    // gives -1: its key still works, but nothing is underlined.
    const auto letterAt = buttonText.toLowerCase().indexOfChar (letter);
    addButton (buttonText, result, juce::KeyPress ((int) letter),
               juce::KeyPress ((int) letter, juce::ModifierKeys::altModifier, 0));

    // addButton returns no button, so it is looked up by its text; where two share a text, the
    // last match is taken. Button texts should therefore differ.
    juce::Button* added = nullptr;
    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child);
            button != nullptr && button->getButtonText() == buttonText)
            added = button;

    if (added == nullptr)
        return;

    if (letterAt >= 0)
        added->getProperties().set (letterAtProperty, letterAt);
    // Every button takes the keyboard in the order added, the default one first.
    added->setExplicitFocusOrder (role == Role::byDefault ? 1 : 2 + getNumButtons());

    if (role == Role::byDefault)
    {
        added->getProperties().set (byDefaultProperty, true);
        added->addShortcut (juce::KeyPress (juce::KeyPress::returnKey));
        defaultButton = added;
    }
    else if (role == Role::cancels)
    {
        added->addShortcut (juce::KeyPress (juce::KeyPress::escapeKey));
    }
}

void QuestionBox::ask (std::function<void (int)> answered)
{
    // A text block would take Return and Escape, which belong to the buttons.
    for (auto* child : getChildren())
        if (auto* block = dynamic_cast<juce::TextEditor*> (child))
            block->setWantsKeyboardFocus (false);

    // The last argument has JUCE delete the box once it is dismissed, so it must be created with
    // new and not be used by its caller after that.
    enterModalState (true, juce::ModalCallbackFunction::create (std::move (answered)), true);

    // The system may give the box the keyboard only later: JUCE then hands it to the button that asked.
    if (defaultButton != nullptr)
        defaultButton->grabKeyboardFocus();
}

void QuestionBox::paintOverChildren (juce::Graphics& g)
{
    juce::AlertWindow::paintOverChildren (g);

    if (auto* focused = juce::Component::getCurrentlyFocusedComponent();
        focused != nullptr && isParentOf (focused))
    {
        g.setColour (PanelLook::focusColour);
        // Drawn by the box because a button's own painting is clipped to its bounds. A button of
        // 100 by 24 gets a frame of 104 by 28, lying just outside it.
        g.drawRect (getLocalArea (focused, focused->getLocalBounds()).expanded (2), 2);
    }
}

void QuestionBox::Look::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                              const juce::Colour& background, bool highlighted, bool down)
{
    PanelLook::drawButtonBackground (g, button, background, highlighted, down);

    if (button.getProperties()[byDefaultProperty])
    {
        g.setColour (PanelLook::textColour);
        // Reduced by half the line's thickness, so that the stroke stays within the button.
        g.drawRoundedRectangle (button.getLocalBounds().toFloat().reduced (1.0f), 6.0f, 2.0f);
    }
}

void QuestionBox::Look::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted,
                                        bool down)
{
    PanelLook::drawButtonText (g, button, highlighted, down);

    const auto& properties = button.getProperties();
    if (! properties.contains (letterAtProperty))
        return;

    // JUCE draws the text on one line, centred, where the button is as wide as its text asks.
    const int letterAt = properties[letterAtProperty];
    const auto text = button.getButtonText();
    const auto font = getTextButtonFont (button, button.getHeight());
    // For a button 100 wide, a text of 60 and 30 of it before the letter, the line starts at 20 +
    // 30 = 50.
    const auto left = ((float) button.getWidth() - font.getStringWidthFloat (text)) / 2.0f +
                      font.getStringWidthFloat (text.substring (0, letterAt));
    const auto baseline = ((float) button.getHeight() - font.getHeight()) / 2.0f + font.getAscent();
    // No colour is set here: the line takes the one the base class left set for the text.
    g.fillRect (left, baseline + 1.0f, font.getStringWidthFloat (text.substring (letterAt, letterAt + 1)),
                1.0f);
}
