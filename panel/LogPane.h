#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

namespace detail
{
/** Holds the pane's text so that it exists before the editor that shows it. */
struct LogText
{
    juce::CodeDocument logText;
};
} // namespace detail

/** The log of the last batch: read-only text that can be selected, copied and scrolled, by the mouse and
    by the keyboard (Ctrl+A, Ctrl+C, the arrows, Page Up and Page Down, Ctrl+Home and Ctrl+End).
    JUCE's code editor draws only the lines on screen; its text editor measured the whole selection on
    every paint, so that a select-all of 10,000 lines kept the window busy for 20 seconds. */
class LogPane : private detail::LogText, public juce::CodeEditorComponent
{
public:
    LogPane();

    juce::String getText() const;

    /** Shows the text in place of the last, its end in view as it is when a batch has just ended. */
    void setText (const juce::String& text);

    /** Adds the text at the end, following the end while it is in view. */
    void append (const juce::String& text);

    void clear();

    int getTotalNumChars() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LogPane)
};
