#include "panel/FolderPicker.h"

#include "translation/Messages.h"

FolderPicker::FolderPicker (const juce::String& name, const juce::String& textWhenEmpty,
                            const juce::String& title)
    : juce::FilenameComponent (name, juce::File(), true, true, false, "*.preset", {}, textWhenEmpty)
{
    setTitle (title);
    lookAndFeelChanged();

    // JUCE reads an emptied text as the working folder and writes that folder's path into the box on
    // Return or focus loss; an emptied picker names no folder and stays empty.
    for (auto* child : getChildren())
        if (auto* box = dynamic_cast<juce::ComboBox*> (child))
            box->onChange = [this]
            {
                const auto typed = getCurrentFileText();
                setCurrentFile (typed.isEmpty() ? juce::File() : getCurrentFile(), typed.isNotEmpty(),
                                juce::sendNotificationAsync);
            };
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
        if (auto* button = dynamic_cast<juce::Button*> (child))
            button->setTitle (thorne::messages::browseFor (getTitle()));
}
