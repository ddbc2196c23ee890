#include "panel/FolderPicker.h"

#include "files/platform/Platform.h"
#include "panel/PanelLook.h"
#include "translation/Messages.h"

namespace
{
constexpr int labelWidth = 110;
constexpr int besideBoxWidth = 84;
constexpr int gap = 4;
} // namespace

FolderPicker::FolderPicker (const juce::String& name, const juce::String& textWhenEmpty,
                            const juce::String& title, const juce::String& labelText)
    : juce::FilenameComponent (name, juce::File(), true, true, false, "*.preset", {}, textWhenEmpty)
    , label ({}, labelText)
{
    setTitle (title);
    lookAndFeelChanged();
    label.setColour (juce::Label::textColourId, PanelLook::textColour);
    label.setFont (juce::Font (13.0f));
    label.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (label);

    addListener (this);
    if (auto* text = box())
    {
        PanelLook::showPathShortened (*text);
        text->onChange = [this] { takeTyped (getCurrentFileText()); };
        text->addKeyListener (this);
    }
}

void FolderPicker::takeTyped (const juce::String& typed)
{
    // JUCE reads an emptied text as the working folder and writes that folder's path into the box on
    // Return or focus loss; an emptied picker names no folder and stays empty.
    setCurrentFile (typed.isEmpty() ? juce::File()
                                    : juce::File::getCurrentWorkingDirectory().getChildFile (typed),
                    typed.isNotEmpty(), juce::sendNotificationAsync);
}

void FolderPicker::filenameComponentChanged (juce::FilenameComponent*)
{
    setTooltip (getCurrentFileText());
}

juce::ComboBox* FolderPicker::box() const
{
    for (auto* child : getChildren())
        if (auto* text = dynamic_cast<juce::ComboBox*> (child))
            return text;

    return nullptr;
}

juce::Label* FolderPicker::boxText() const
{
    if (auto* combo = box())
        for (auto* child : combo->getChildren())
            if (auto* text = dynamic_cast<juce::Label*> (child))
                return text;

    return nullptr;
}

void FolderPicker::placeBesideBox (juce::Component& control)
{
    besideBox = &control;
    addChildComponent (control);
    resized();
}

void FolderPicker::showBesideBox (bool shown)
{
    if (besideBox != nullptr && besideBox->isVisible() != shown)
    {
        besideBox->setVisible (shown);
        resized();
    }
}

void FolderPicker::startTyping()
{
    // Once something was typed, the system taking the keyboard to the window and back ends the edit:
    // what was typed stays, and typing goes on after it.
    if (typedInto)
    {
        goOnTyping();
        return;
    }

    if (auto* text = boxText())
    {
        if (auto* editor = text->getCurrentTextEditor())
            editor->grabKeyboardFocus();
        else
            text->showEditor();
    }
}

bool FolderPicker::typeIn (const juce::KeyPress& key)
{
    startTyping();
    auto* text = boxText();
    auto* editor = text != nullptr ? text->getCurrentTextEditor() : nullptr;
    typedInto = typedInto || (editor != nullptr && typesText (key));
    return editor != nullptr && editor->keyPressed (key);
}

void FolderPicker::takeKeyboard()
{
    if (auto* text = boxText())
        text->grabKeyboardFocus();
}

bool FolderPicker::typesText (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    return (key.getTextCharacter() >= ' ' && ! modifiers.isCommandDown() && ! modifiers.isCtrlDown() &&
            ! modifiers.isAltDown()) ||
           key.isKeyCode (juce::KeyPress::backspaceKey) || key.isKeyCode (juce::KeyPress::deleteKey);
}

bool FolderPicker::movesCaret (const juce::KeyPress& key)
{
    for (const auto code : { juce::KeyPress::homeKey, juce::KeyPress::endKey, juce::KeyPress::leftKey,
                             juce::KeyPress::rightKey })
        if (key.isKeyCode (code))
            return ! key.getModifiers().isCommandDown() && ! key.getModifiers().isAltDown();

    return false;
}

void FolderPicker::goOnTyping()
{
    if (auto* text = boxText())
    {
        // JUCE's edit holds the window's mouse until it ends, so that a click on Convert right after
        // Return would only end it: the edit that goes on lets clicks through, and ends as the
        // keyboard leaves.
        if (text->getCurrentTextEditor() == nullptr)
        {
            text->showEditor();
            text->exitModalState (0);
        }

        if (auto* editor = text->getCurrentTextEditor())
        {
            editor->grabKeyboardFocus();
            editor->setCaretPosition (editor->getTotalNumChars());
        }
    }
}

void FolderPicker::showRecentFolders()
{
    // What was typed is taken first: the list's choice would otherwise be undone as the edit ends.
    if (auto* text = boxText(); text != nullptr && text->getCurrentTextEditor() != nullptr)
    {
        takeTyped (text->getCurrentTextEditor()->getText());
        text->hideEditor (true);
    }

    if (auto* combo = box())
        combo->showPopup();
}

void FolderPicker::focusOfChildComponentChanged (FocusChangeType)
{
    // The path's editor is made anew for each edit; each one tells this picker its keys first.
    if (auto* editor = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
        editor != nullptr && box() != nullptr && box()->isParentOf (editor))
        editor->addKeyListener (this);
}

bool FolderPicker::keyPressed (const juce::KeyPress& key, juce::Component* origin)
{
    if (key == juce::KeyPress (juce::KeyPress::downKey))
    {
        showRecentFolders();
        return true;
    }

    // JUCE ends the edit on Return and the keyboard goes with it, so that typing was lost until Tab
    // away and back; the folder is taken and the edit goes on.
    if (auto* editor = dynamic_cast<juce::TextEditor*> (origin))
    {
        typedInto = true;

        if (key != juce::KeyPress (juce::KeyPress::returnKey))
            return false;

        takeTyped (editor->getText());
        goOnTyping();
        return true;
    }

    // The box holds the keyboard without an edit (after Escape, a folder taken from the list, or the
    // system taking the keyboard to the window and back): Return and the keys that type start one
    // again, where JUCE's box would open its list or do nothing.
    const auto types = typesText (key);

    if (key == juce::KeyPress (juce::KeyPress::returnKey))
        goOnTyping();
    else if (types)
        typeIn (key);

    return types || key == juce::KeyPress (juce::KeyPress::returnKey);
}

std::unique_ptr<juce::ComponentTraverser> FolderPicker::createKeyboardFocusTraverser()
{
    return juce::Component::createKeyboardFocusTraverser();
}

void FolderPicker::lookAndFeelChanged()
{
    // The browse button is made anew with each look.
    juce::FilenameComponent::lookAndFeelChanged();

    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button != besideBox)
        {
            button->setTitle (thorne::messages::browseFor (getTitle()));
            button->onClick = [this] { browse(); };
        }
}

void FolderPicker::browse()
{
    juce::Component::SafePointer<FolderPicker> picker (this);
    dialog.open (
            KeyboardFileDialog::Kind::folder, thorne::messages::chooseFolderTitle (getTitle()),
            getLocationToBrowse(), {},
            [picker] (const juce::File& chosen)
            {
                if (picker != nullptr && chosen != juce::File())
                    picker->setCurrentFile (chosen, true, juce::sendNotificationAsync);
            },
            getTopLevelComponent());
}

void FolderPicker::resized()
{
    // JUCE gives the path all the room the browse button leaves; the label and the control beside the
    // box take theirs from it.
    juce::FilenameComponent::resized();
    label.setBounds (0, 0, labelWidth, getHeight());

    if (auto* text = box())
    {
        // Apart by more than the focus frame's width, so that it lies on the grey around each.
        auto bounds = text->getBounds().withTrimmedLeft (labelWidth).withTrimmedRight (gap);

        if (besideBox != nullptr && besideBox->isVisible())
            besideBox->setBounds (bounds.removeFromRight (besideBoxWidth).withTrimmedLeft (gap));

        text->setBounds (bounds);
    }
}

void FolderPicker::filesDropped (const juce::StringArray& files, int, int)
{
    // JUCE's own takes the first of several items, and ignores a file without a word.
    fileDragExit (files);
    const juce::File dropped (files[0]);

    if (files.size() == 1 && thorne::platform::isFolderAt (dropped))
        setCurrentFile (dropped, true, juce::sendNotificationAsync);
    else if (onDropIgnored)
        onDropIgnored (files.size() != 1 ? thorne::messages::dropOneFolder (files.size())
                                         : thorne::messages::dropNotAFolder (dropped));
}
