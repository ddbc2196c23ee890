#pragma once

#include "batch/ContentFolders.h"
#include "batch/PresetBatch.h"
#include "panel/BatchRun.h"
#include "panel/ConvertButton.h"
#include "panel/DestinationCheck.h"
#include "panel/FolderChecks.h"
#include "panel/FolderPicker.h"
#include "panel/LogPane.h"
#include "panel/LogSaving.h"
#include "panel/PanelLook.h"
#include "panel/ProgressStrip.h"
#include "panel/RememberedFolders.h"
#include "panel/StatusLine.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The converter panel: a title, the source and destination pickers, the Convert button and the log;
    beside Convert, why it cannot be pressed or how the last batch ended, how far a batch is, Check (a
    batch that writes nothing) and a way to the presets it wrote; beside a destination that is not
    empty, a way to a new folder in it; at the title row's end, the plug-ins' content folder in use.
    The conversion runs in the core on a thread of its own; the panel hands it the chosen folders and
    shows its log as it comes. */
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

    /** Starts at the folders the settings remember, those that are still folders (the content folder
        only when asked: one named on the command line comes first), and keeps there the folders chosen
        from now on. */
    void rememberFoldersIn (juce::PropertySet& settings, bool withContentFolder);

    /** Puts the keyboard in the source's box, so that a path typed at once fills it. */
    void startTyping() { fileChooser1.startTyping(); }

    /** A key that reached the window while nothing held the keyboard: what types, and Tab, act in the
        first box, as if it had held the keyboard; the panel's own keys (Ctrl+S, Ctrl+P, Escape) do what
        they do from any control. */
    bool keyWithNothingFocused (const juce::KeyPress& key);

    /** Says, in a box of its own, why the content folder the command line named is not used, and
        that the one in use is the installed one. */
    void sayContentFolderNotUsed (const juce::String& problem);

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    /** Space presses the focused button, as Return does; Escape stops a batch; Ctrl+S saves the log
        shown, Ctrl+P shows only its problems or all of it again (Cmd on macOS). */
    bool keyPressed (const juce::KeyPress& key) override;

    void buttonClicked (juce::Button* button) override;
    void filenameComponentChanged (juce::FilenameComponent* changed) override;

    /** Starts converting every preset below the source folder into the destination folder, logging as it
        goes. A press the batch refuses says why in a message box and leaves the log of the last batch;
        one made while Thorne 1's clicks folder is missing first asks what to do. */
    void convertAllPresets();

    /** Converts as convertAllPresets does, without asking about a missing clicks folder. */
    void convertWithoutAsking();

    /** Runs the batch that writes nothing into the destination: on an empty or new one it tells what
        Convert would write, on one that holds a batch of the source it compares the documents there
        with what the source converts to. Its log, summary and refusals are a batch's. */
    void checkAllPresets();

    /** Reads both pickers again and asks, off the message thread, whether Convert may run between them
        (the destination may be a new folder in one that exists): Convert is enabled only once the answer
        says so, saying why not beside it, and Check there and on a destination that holds a batch of the
        source. The window asks for it whenever it becomes active, as folders may have come or gone
        meanwhile: folders already answered keep their answer until the new one comes, and a press
        meanwhile waits for it. */
    void updateConvertRule();

    /** Whether the folders the boxes name are still being looked at, Convert and Check waiting for it. */
    bool isCheckingFolders() const noexcept { return folderChecks.isChecking(); }

    /** What the checks of the folders ask, when a test gives its own in place of the disk's answer. */
    void checkFoldersWith (FolderChecks::Ask ask) { folderChecks.askWith (std::move (ask)); }

    /** Whether a batch is running (stopping included). */
    bool isConverting() const noexcept { return batch != nullptr && ! batchOver; }

    /** Stops the running batch as a stop signal stops the command line: the documents in hand are
        finished and what was written is synced; then calls back, at once when nothing runs. */
    void stopConverting (std::function<void()> whenStopped = {});

    /** The plug-ins' content folder the pickers started at and the clicks folders are below. */
    void setContentFolder (const juce::File& contentRoot);

    /** The summary of the last batch, or why Convert cannot be pressed; empty when there is neither. */
    juce::String getStatusText() const { return statusLine.getText(); }

    /** Saves the log as the pane shows it, asking where first; the folder above the destination is
        proposed, which keeps the converted presets' folder for presets only. */
    void saveLog();

    /** Where Save asks for its file: the system's dialog, unless a test gives its own choice. */
    void chooseLogFileWith (LogSaving::Chooser chooser) { logSaving.chooseWith (std::move (chooser)); }

    juce::File getHalvornFolder();
    juce::File getDefaultThorne1presetDir();
    juce::File getDefaultThorne2presetDir();
    juce::File getThorne1clicksDir();
    juce::File getThorne2clicksDir();

private:
    thorne::ConversionSettings conversionSettings();
    void showError (const juce::String& text);
    void askAboutMissingClicksFolder();
    void chooseContentFolder (std::function<void()> thenDo);
    void globalFocusChanged (juce::Component* focused) override;

    void batchLogged (const std::vector<LogPiece>& pieces);
    void batchProgressed (int done, int total);
    void batchEnded (const thorne::BatchReport& report);
    void showBatchRunning (bool running);

    /** Whether a press belongs to the one before it: the second click of a double click on the button
        that started the batch, or a Stop that came as the batch ended, which must neither stop the
        batch nor start another. */
    bool isEchoOfLastPress (ConvertButton& pressed);

    /** Starts the batch of the button (Convert, or Check in the mode the destination calls for) between
        the pickers' folders once the rule is asked again; a button the rule disables says why in a box. */
    void startBatchOf (ConvertButton& pressed);

    /** The button that started the running or last batch: Convert, or Check. */
    ConvertButton& buttonOfBatch()
    {
        return batchMode == thorne::BatchMode::convert ? convertButton : checkButton;
    }

    /** Why a press cannot run a batch, from the outcome (with the system's reason for a destination
        that cannot be read) and the pickers' folders; empty when it ran. */
    juce::String refusalOf (thorne::BatchOutcome outcome, const thorne::Outcome& whyUnreadable = {},
                            const juce::File& entryNotAFile = {}) const;

    void showCheckRunning();

    /** Asks again about the folders the boxes name when they are not those last asked about; whether
        a check is running, for which a press waits. */
    bool askAgainIfBoxesChanged();
    void folderCheckAnswered (const destinationCheck::Refusal& refusal);
    void showConvertRule (const destinationCheck::Refusal& refusal);

    void makeNewDestination();
    void pickerChanged();

    /** Opens the destination in the file manager, saying in the status line when it could not. */
    void showConvertedPresets();

    /** Says what came of the user's last act on the log (a save, a copy) or on the presets (showing
        them) in the status line, before the summary, until the folders change or a batch starts. */
    void sayAboutLog (const juce::String& note);
    void showProblemsOnly (bool problemsOnly);
    void updateLogControls();

    PanelLook look; // before every child, which draws with it
    juce::File halvornFolder;
    juce::Label title;
    FolderPicker fileChooser1;
    FolderPicker fileChooser2;
    ConvertButton convertButton;
    ConvertButton checkButton;
    LogPane logEditor;
    juce::File sourceFolder;
    juce::File destinationFolder;

    juce::Label contentFolderLine;
    juce::TextButton contentFolderButton;
    StatusLine statusLine;
    juce::TextButton newFolderButton;
    juce::TextButton showPresetsButton;
    juce::TextButton saveLogButton;
    juce::TextButton problemsButton;
    LogSaving logSaving;
    juce::String logNote; // what came of a save or a copy, said before the summary
    ProgressStrip progressStrip;
    juce::TooltipWindow tooltips { this };
    FileDialog contentChooser;
    std::unique_ptr<RememberedFolders> remembered;
    juce::Component::SafePointer<FolderPicker> lastTypedIn;    // the picker the keyboard was last in
    juce::Component::SafePointer<juce::Component> lastFocused; // the control the keyboard was last in

    juce::String lastSummary;           // how the last batch ended, shown while the folders are fine
    bool continuesStoppedBatch = false; // the destination holds a stopped batch of the source: Continue
    thorne::BatchMode checkMode = thorne::BatchMode::dryRun;  // what Check runs into the destination
    thorne::BatchMode batchMode = thorne::BatchMode::convert; // what the running or last batch does

    std::unique_ptr<BatchRun> batch;
    bool batchOver = true;
    bool logClearedForBatch = false;
    std::function<void()> afterStop;

    destinationCheck::Refusal lastAnswer;              // of the folders answered last
    std::pair<juce::File, juce::File> answeredFolders; // the source and the destination it is for
    bool answerStands = false;                         // it is for the folders in the pickers
    bool explainWhenAnswered = false;   // a batch found a folder gone: the answer says which, in a box
    bool convertHadKeyboard = false;    // before the batch that ended: it goes on once Convert is known
    std::function<void()> whenAnswered; // a press that came while the folders were being checked
    FolderChecks folderChecks { [this] (const destinationCheck::Refusal& answer)
                                { folderCheckAnswered (answer); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainContentComponent)
};
