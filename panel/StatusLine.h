#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The line beside Convert: why it cannot be pressed, or how the last batch ended. Its text wraps only
    where a reader expects a break, at a space or after a path's separator, never inside a name. */
class StatusLine : public juce::Label
{
public:
    explicit StatusLine (const juce::String& name);

    /** Called when its text changes, for the panel, which gives it the room its text needs. */
    std::function<void()> onTextChanged;

    /** How high it must be to show all of its text at the width. */
    int heightFor (int width) const;

    void paint (juce::Graphics& g) override;
    void textWasChanged() override;

    /** The text in lines no wider than the width, broken after spaces and separators only; a name wider
        than a line has a line of its own. */
    static juce::StringArray linesOf (const juce::String& text, const juce::Font& font, float width);

    /** The last line shown of a text cut short, in the width, ending with an ellipsis, which takes the
        place of a full stop rather than following it. */
    static juce::String cutShort (const juce::String& line, const juce::Font& font, float width);

private:
    int lineHeight() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatusLine)
};
