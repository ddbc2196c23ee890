#pragma once

#include "batch/ContentFolders.h"
#include "batch/PresetBatch.h"
#include "panel/FolderPicker.h"
#include "panel/LogPane.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The converter panel: a title, the source and destination pickers, the Convert button and the log.
    The conversion itself lives in the core; the panel hands it the chosen folders and its log pane. */
class MainContentComponent : public juce::Component,
                             public juce::FilenameComponentListener,
                             public juce::Button::Listener,
                             private juce::FocusChangeListener
{
public:
    /** The plug-ins' content folder (where the default pickers and the clicks folders are) is the
        installed one unless another is given, as a benchmark or a test does. */
    explicit MainContentComponent (juce::File contentRoot = thorne::content::defaultRoot());
    ~MainContentComponent() override;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    /** Space presses the focused button, as Return does. */
    bool keyPressed (const juce::KeyPress& key) override;

    void buttonClicked (juce::Button* button) override;
    void filenameComponentChanged (juce::FilenameComponent* changed) override;

    /** Converts every preset below the source folder into the destination folder, logging as it goes.
        A press the batch refuses says why in a message box and leaves the log of the last batch. */
    void convertAllPresets();

    /** Reads both pickers again and enables Convert only while both name existing folders; the window
        asks for it whenever it becomes active, as folders may have come or gone meanwhile. */
    void updateConvertRule();

    juce::File getHalvornFolder();
    juce::File getDefaultThorne1presetDir();
    juce::File getDefaultThorne2presetDir();
    juce::File getThorne1clicksDir();
    juce::File getThorne2clicksDir();

private:
    thorne::ConversionSettings conversionSettings();
    void showError (const juce::String& text);
    void globalFocusChanged (juce::Component* focused) override;

    /** Why a press cannot run a batch, from the outcome and the pickers' folders; empty when it ran. */
    juce::String refusalOf (thorne::BatchOutcome outcome) const;

    const juce::File halvornFolder;
    juce::Label title;
    FolderPicker fileChooser1;
    FolderPicker fileChooser2;
    juce::TextButton convertButton;
    LogPane logEditor;
    juce::File sourceFolder;
    juce::File destinationFolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainContentComponent)
};
