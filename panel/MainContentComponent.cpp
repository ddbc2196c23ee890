#include "panel/MainContentComponent.h"

#include "translation/Messages.h"

MainContentComponent::MainContentComponent (juce::File contentRoot)
    : halvornFolder (std::move (contentRoot))
    , title ("title", "Convert your Thorne1 presets to the thorne2 format.")
    , fileChooser1 ("fileChooser1", "Choose your thorne 1 presets folder", "Thorne 1 presets folder")
    , fileChooser2 ("fileChooser2", "Choose your thorne 2 presets folder", "Thorne 2 presets folder")
    , convertButton ("Convert !")
{
    addAndMakeVisible (title);
    addAndMakeVisible (fileChooser1);
    addAndMakeVisible (fileChooser2);
    addAndMakeVisible (convertButton);
    addAndMakeVisible (logEditor);

    // Sent asynchronously: the Convert rule is first evaluated once the message loop runs, and the
    // listeners registered below still hear it. The defaults stay out of the recent-folder lists.
    fileChooser1.setCurrentFile (getDefaultThorne1presetDir(), false, juce::sendNotificationAsync);
    fileChooser2.setCurrentFile (getDefaultThorne2presetDir(), false, juce::sendNotificationAsync);

    fileChooser1.addListener (this);
    fileChooser2.addListener (this);
    convertButton.addListener (this);

    // The focus frame is redrawn as the focus moves.
    juce::Desktop::getInstance().addFocusChangeListener (this);

    setSize (600, 400);
}

MainContentComponent::~MainContentComponent()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    fileChooser1.removeListener (this);
    fileChooser2.removeListener (this);
    convertButton.removeListener (this);
}

void MainContentComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::lightgrey);
}

void MainContentComponent::paintOverChildren (juce::Graphics& g)
{
    // Where the keyboard is: JUCE's own look shows it on none of these controls.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent();
        focused != nullptr && isParentOf (focused))
    {
        g.setColour (findColour (juce::TextEditor::focusedOutlineColourId));
        g.drawRect (getLocalArea (focused, focused->getLocalBounds()).expanded (2), 2);
    }
}

void MainContentComponent::globalFocusChanged (juce::Component*)
{
    repaint();
}

bool MainContentComponent::keyPressed (const juce::KeyPress& key)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (auto* button = dynamic_cast<juce::Button*> (focused);
        button != nullptr && isParentOf (button) && key == juce::KeyPress (juce::KeyPress::spaceKey))
    {
        button->triggerClick();
        return true;
    }

    return false;
}

void MainContentComponent::resized()
{
    const auto width = getWidth();
    const auto childWidth = width - 40;

    title.setBounds (20, 10, childWidth, 50);
    fileChooser1.setBounds (20, 60, childWidth, 25);
    fileChooser2.setBounds (20, fileChooser1.getBottom() + 10, childWidth, 25);

    // The half width is a float rounded to the nearest integer, halves to even: 601 gives 300, 603 gives 302.
    convertButton.setBounds (juce::roundToInt ((float) width * 0.5f) - 50, fileChooser2.getBottom() + 10, 100,
                             50);
    logEditor.setBounds (20, convertButton.getY() + 60, childWidth, getHeight() - convertButton.getY() - 70);
}

void MainContentComponent::buttonClicked (juce::Button* button)
{
    if (button == &convertButton)
        convertAllPresets();
}

void MainContentComponent::filenameComponentChanged (juce::FilenameComponent*)
{
    updateConvertRule();
}

namespace
{
/** The folder the picker names; nothing when it is empty, which never stands for the working folder. */
juce::File folderNamedBy (const juce::FilenameComponent& picker)
{
    return picker.getCurrentFileText().isEmpty() ? juce::File() : picker.getCurrentFile();
}
} // namespace

void MainContentComponent::updateConvertRule()
{
    sourceFolder = folderNamedBy (fileChooser1);
    destinationFolder = folderNamedBy (fileChooser2);

    // Folders, not files: a file as either would make the press do nothing.
    convertButton.setEnabled (sourceFolder.isDirectory() && destinationFolder.isDirectory());
}

void MainContentComponent::convertAllPresets()
{
    updateConvertRule();

    // The window cannot repaint while the batch runs, so the pane gets the batch's log in one piece
    // when it ends.
    juce::MemoryOutputStream batchLog;
    auto outcome = thorne::BatchOutcome::folderMissing;

    if (convertButton.isEnabled())
        outcome = thorne::convertPresetTree (sourceFolder, destinationFolder, conversionSettings(),
                                             [&batchLog] (const juce::String& text) { batchLog << text; })
                          .outcome;

    if (const auto refusal = refusalOf (outcome); refusal.isNotEmpty())
    {
        // The log of the last batch may be the only record of which presets lost their samples.
        showError (refusal);
        return;
    }

    logEditor.setText (batchLog.toUTF8());
}

juce::String MainContentComponent::refusalOf (thorne::BatchOutcome outcome) const
{
    switch (outcome)
    {
        case thorne::BatchOutcome::destinationNotEmpty:
            return thorne::messages::destinationNotEmpty();
        case thorne::BatchOutcome::destinationUnreadable:
            return thorne::messages::destinationUnreadable();
        case thorne::BatchOutcome::folderMissing:
            return ! sourceFolder.isDirectory()
                           ? thorne::messages::sourceFolderMissing (sourceFolder)
                           : thorne::messages::destinationFolderMissing (destinationFolder);
        case thorne::BatchOutcome::ran:
        case thorne::BatchOutcome::stopped:
            break;
    }

    return {};
}

void MainContentComponent::showError (const juce::String& text)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::NoIcon, thorne::messages::errorTitle(),
                                            text, {}, nullptr, nullptr);
}

thorne::ConversionSettings MainContentComponent::conversionSettings()
{
    return thorne::conversionSettingsFor (getHalvornFolder());
}

juce::File MainContentComponent::getHalvornFolder()
{
    return halvornFolder;
}

juce::File MainContentComponent::getDefaultThorne1presetDir()
{
    return thorne::content::thorne1PresetDir (getHalvornFolder());
}

juce::File MainContentComponent::getDefaultThorne2presetDir()
{
    return thorne::content::thorne2PresetDir (getHalvornFolder());
}

juce::File MainContentComponent::getThorne1clicksDir()
{
    return thorne::content::thorne1ClicksDir (getHalvornFolder());
}

juce::File MainContentComponent::getThorne2clicksDir()
{
    return thorne::content::thorne2ClicksDir (getHalvornFolder());
}
