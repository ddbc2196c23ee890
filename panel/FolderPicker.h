#pragma once

#include "panel/KeyboardFileDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A folder picker (a short label, a path that can be typed, and a browse button) that the keyboard
    reaches: Tab moves from its text to its browse button and on to the next control. JUCE's
    FilenameComponent gives its children no way to move focus on unless it takes focus itself, which
    would add a stop that does nothing; this one takes none and lets them move on. Its text and browse
    button carry the names a screen reader reads. A folder dropped onto it fills it; anything else
    dropped is ignored, and onDropIgnored says why. Its browse button opens the system's folder dialog,
    or where JUCE has none but its own, one the keyboard can use. After Return the keyboard stays in the text, where
    typing goes on; the down arrow opens the list of recent folders. */
class FolderPicker : public juce::FilenameComponent,
                     private juce::FilenameComponentListener,
                     private juce::KeyListener
{
public:
    FolderPicker (const juce::String& name, const juce::String& textWhenEmpty, const juce::String& title,
                  const juce::String& label);

    /** Places a control of the panel's between the path and the browse button, while it is visible. */
    void placeBesideBox (juce::Component& control);
    void showBesideBox (bool shown);

    /** Puts the keyboard in the path's text, all of it selected, so that typing replaces it; once
        typed into, with the caret at its end. */
    void startTyping();

    /** Starts typing with the key, whether or not the keyboard could be had yet. */
    bool typeIn (const juce::KeyPress& key);

    /** Gives the keyboard to the path's box without editing it, from where Tab goes on. */
    void takeKeyboard();

    /** Whether the key types into a text: a character without Ctrl, Alt or Cmd, Backspace or Delete. */
    static bool typesText (const juce::KeyPress& key);

    /** Whether the key moves the caret along a text: Home, End, Left or Right, with or without Shift. */
    static bool movesCaret (const juce::KeyPress& key);

    /** Why a drop was ignored, for the panel to show. */
    std::function<void (const juce::String&)> onDropIgnored;

    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    void lookAndFeelChanged() override;
    void resized() override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void focusOfChildComponentChanged (FocusChangeType cause) override;

private:
    /** A long path is drawn shortened in the middle; the tooltip holds it whole. */
    void filenameComponentChanged (juce::FilenameComponent*) override;

    juce::ComboBox* box() const;
    juce::Label* boxText() const;

    /** Takes the text typed as the picker's folder; an emptied text names none. */
    void takeTyped (const juce::String& typed);

    /** Puts the keyboard in the path's text with the caret at its end, as if it had never left. */
    void goOnTyping();
    void showRecentFolders();
    void browse();
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    using juce::Component::keyPressed;

    juce::Label label;
    juce::Component* besideBox = nullptr;
    bool typedInto = false; // a key has reached the path's editor
    FileDialog dialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FolderPicker)
};
