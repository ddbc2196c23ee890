#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A folder picker (a path that can be typed, and a browse button) that the keyboard reaches: Tab moves
    from its text to its browse button and on to the next control. JUCE's FilenameComponent gives its
    children no way to move focus on unless it takes focus itself, which would add a stop that does
    nothing; this one takes none and lets them move on. Its text and browse button carry the names a
    screen reader reads. */
class FolderPicker : public juce::FilenameComponent
{
public:
    FolderPicker (const juce::String& name, const juce::String& textWhenEmpty, const juce::String& title);

    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    void lookAndFeelChanged() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FolderPicker)
};
