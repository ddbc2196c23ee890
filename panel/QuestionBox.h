#pragma once

#include "panel/PanelLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A box that asks a question and is answered by keys alone as by the mouse: each button has a letter
    of its own, underlined, that presses it (alone or with Alt); Return presses the default button,
    drawn with a heavier frame, and Escape the one that cancels; the keyboard starts at the default
    button and Tab moves through them all, the one that has it framed as in the panel. */
class QuestionBox : public juce::AlertWindow
{
public:
    QuestionBox (const juce::String& title, const juce::String& question, juce::Component* centredOn);
    ~QuestionBox() override;

    enum class Role
    {
        plain,
        byDefault, // Return presses it
        cancels    // Escape presses it
    };

    /** Adds a button answering the result; the letter, underlined where its text first holds it, is
        its key. */
    void addAnswer (const juce::String& buttonText, int result, juce::juce_wchar letter,
                    Role role = Role::plain);

    /** Shows the box, modal, with the keyboard at the default button; calls back with the result of the
        button pressed, or 0 when the box was closed. */
    void ask (std::function<void (int result)> answered);

    void paintOverChildren (juce::Graphics& g) override;

private:
    /** The panel's look, with each button's letter underlined and the default button's heavier frame. */
    struct Look : public PanelLook
    {
        void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                                   bool highlighted, bool down) override;
        void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted,
                             bool down) override;
    };

    Look look;
    juce::Button* defaultButton = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuestionBox)
};
