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
        PanelLook::showPathShortened (*text);

    // JUCE reads an emptied text as the working folder and writes that folder's path into the box on
    // Return or focus loss; an emptied picker names no folder and stays empty.
    if (auto* text = box())
        text->onChange = [this]
        {
            const auto typed = getCurrentFileText();
            setCurrentFile (typed.isEmpty() ? juce::File() : getCurrentFile(), typed.isNotEmpty(),
                            juce::sendNotificationAsync);
        };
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
    return editor != nullptr && editor->keyPressed (key);
}

void FolderPicker::takeKeyboard()
{
    if (auto* text = boxText())
        text->grabKeyboardFocus();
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
            button->setTitle (thorne::messages::browseFor (getTitle()));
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
