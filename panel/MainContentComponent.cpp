#include "panel/MainContentComponent.h"

#include "batch/BatchSummary.h"
#include "files/ThreadStart.h"
#include "files/platform/FileManager.h"
#include "files/platform/Platform.h"
#include "panel/QuestionBox.h"
#include "translation/Messages.h"

namespace
{
void makeReadable (juce::Label& label, float height)
{
    label.setColour (juce::Label::textColourId, PanelLook::textColour);
    label.setFont (juce::Font (height));
}

/** The folder the picker names; nothing when it is empty, which never stands for the working folder. */
juce::File folderNamedBy (const juce::FilenameComponent& picker)
{
    return picker.getCurrentFileText().isEmpty() ? juce::File() : picker.getCurrentFile();
}

const juce::KeyPress saveKey ('s', juce::ModifierKeys::commandModifier, 0);
const juce::KeyPress problemsKey ('p', juce::ModifierKeys::commandModifier, 0);
} // namespace

MainContentComponent::MainContentComponent (juce::File contentRoot)
    : halvornFolder (std::move (contentRoot))
    , title ("title", thorne::messages::windowHeading())
    , fileChooser1 ("fileChooser1", thorne::messages::sourcePickerWhenEmpty(),
                    thorne::messages::sourcePickerName(), thorne::messages::sourceBoxLabel())
    , fileChooser2 ("fileChooser2", thorne::messages::destinationPickerWhenEmpty(),
                    thorne::messages::destinationPickerName(), thorne::messages::destinationBoxLabel())
    , convertButton (thorne::messages::convert())
    , checkButton (thorne::messages::check())
    , contentFolderLine ("contentFolder", {})
    , contentFolderButton (thorne::messages::chooseContentFolder())
    , statusLine ("status")
    , newFolderButton (thorne::messages::newFolder())
    , showPresetsButton (thorne::messages::showConvertedPresets())
    , saveLogButton (thorne::messages::saveLog())
    , problemsButton (thorne::messages::problemsOnly())
{
    // JUCE asks the default look for every font's typeface, in this window and in the boxes and
    // choosers it opens; this one's draws every character a name can hold.
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
    juce::Typeface::clearTypefaceCache();
    setLookAndFeel (&look);
    addAndMakeVisible (title);
    addAndMakeVisible (fileChooser1);
    addAndMakeVisible (fileChooser2);
    addAndMakeVisible (convertButton);
    addAndMakeVisible (checkButton);
    addAndMakeVisible (logEditor);
    addAndMakeVisible (contentFolderLine);
    addAndMakeVisible (contentFolderButton);
    addAndMakeVisible (statusLine);
    addAndMakeVisible (progressStrip);
    addChildComponent (showPresetsButton);
    fileChooser2.placeBesideBox (newFolderButton);
    logEditor.placeBelowText ({ &saveLogButton, &problemsButton });
    saveLogButton.setTooltip (thorne::messages::saveLogTooltip (thorne::messages::commandKey ('S')));
    problemsButton.setTooltip (thorne::messages::problemsOnlyTooltip (thorne::messages::commandKey ('P')));
    problemsButton.setClickingTogglesState (true);
    // Pressed in, in the progress bar's colours, while only the problems are shown.
    problemsButton.setColour (juce::TextButton::buttonOnColourId, PanelLook::progressFill);
    problemsButton.setColour (juce::TextButton::textColourOnId, PanelLook::textColour);
    logEditor.onTooLongToCopy = [this] (size_t bytes)
    { sayAboutLog (thorne::messages::tooLongForClipboard (bytes, thorne::messages::commandKey ('S'))); };
    updateLogControls();

    makeReadable (title, 15.0f);
    makeReadable (contentFolderLine, 12.0f);
    contentFolderLine.setJustificationType (juce::Justification::centredRight);
    PanelLook::showPathShortened (contentFolderLine);
    makeReadable (statusLine, 12.0f);
    statusLine.setJustificationType (juce::Justification::centredLeft);
    statusLine.setMinimumHorizontalScale (1.0f);
    for (auto* picker : { &fileChooser1, &fileChooser2 })
        picker->onDropIgnored = [this] (const juce::String& why)
        { statusLine.setText (why, juce::dontSendNotification); };
    setContentFolder (halvornFolder);

    // Sent asynchronously: the Convert rule is first evaluated once the message loop runs, and the
    // listeners registered below still hear it. The defaults stay out of the recent-folder lists.
    fileChooser1.setCurrentFile (getDefaultThorne1presetDir(), false, juce::sendNotificationAsync);
    fileChooser2.setCurrentFile (getDefaultThorne2presetDir(), false, juce::sendNotificationAsync);

    fileChooser1.addListener (this);
    fileChooser2.addListener (this);
    convertButton.addListener (this);
    checkButton.addListener (this);
    contentFolderButton.addListener (this);
    newFolderButton.addListener (this);
    showPresetsButton.addListener (this);
    saveLogButton.addListener (this);
    problemsButton.addListener (this);

    // The focus frame is redrawn as the focus moves.
    juce::Desktop::getInstance().addFocusChangeListener (this);

    statusLine.onTextChanged = [this] { resized(); };
    setSize (600, 400);
}

MainContentComponent::~MainContentComponent()
{
    // Waits for a batch still running: the documents in hand are finished, nothing is left half written.
    batch = nullptr;
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    fileChooser1.removeListener (this);
    fileChooser2.removeListener (this);
    convertButton.removeListener (this);
    checkButton.removeListener (this);
    contentFolderButton.removeListener (this);
    newFolderButton.removeListener (this);
    showPresetsButton.removeListener (this);
    saveLogButton.removeListener (this);
    problemsButton.removeListener (this);
    setLookAndFeel (nullptr);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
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
        // Around a box's text, the whole box, so that the frame lies on the grey beside it. The log's
        // buttons lie on its dark background, every other control on the panel's grey.
        auto* framed = focused;
        if (auto* box = focused->findParentComponentOfClass<juce::ComboBox>())
            framed = box;
        g.setColour (PanelLook::focusColourOn (
                logEditor.isParentOf (focused) ? logEditor.findColour (juce::TextEditor::backgroundColourId)
                                               : juce::Colours::lightgrey));
        g.drawRect (getLocalArea (framed, framed->getLocalBounds()).expanded (2), 2);
    }
}

void MainContentComponent::globalFocusChanged (juce::Component* focused)
{
    repaint();

    for (auto* picker : { &fileChooser1, &fileChooser2 })
        if (focused != nullptr && picker->isParentOf (focused))
            lastTypedIn = picker;

    if (focused != nullptr && isParentOf (focused))
        lastFocused = focused;

    // JUCE deletes a box's editor when its edit ends, and the keyboard goes with it: Tab would then
    // reach nothing until a click. It stays with the box instead, from where Tab goes on.
    // A window manager may give the window the keyboard only after the first box asked for it, when
    // JUCE gives it to nothing: the first box takes it then, as at the start.
    // As a dialog closes, the system gives the keyboard back to the window itself: it goes back to the
    // control that had it.
    if ((focused == nullptr || focused == getTopLevelComponent()) && getPeer() != nullptr &&
        getPeer()->isFocused())
    {
        if (lastFocused != nullptr && lastFocused->isShowing() && lastFocused->isEnabled())
            lastFocused->grabKeyboardFocus();
        else if (lastTypedIn != nullptr)
            lastTypedIn->takeKeyboard();
        else
            fileChooser1.startTyping();
    }
}

bool MainContentComponent::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress (juce::KeyPress::escapeKey) && isConverting())
    {
        stopConverting();
        return true;
    }

    if (key == saveKey)
    {
        saveLog();
        return true;
    }

    if (key == problemsKey)
    {
        showProblemsOnly (! logEditor.isShowingProblemsOnly());
        return true;
    }

    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (auto* button = dynamic_cast<juce::Button*> (focused);
        button != nullptr && isParentOf (button) && key == juce::KeyPress (juce::KeyPress::spaceKey))
    {
        button->triggerClick();
        return true;
    }

    return false;
}

bool MainContentComponent::keyWithNothingFocused (const juce::KeyPress& key)
{
    // Tab, left unanswered, then moves on from the first box as from any control. End, Home and the
    // arrows along the text move its caret, as they would had the box held the keyboard: a key that
    // comes before the window has handed the keyboard to the box goes on from the path, not over it.
    if (FolderPicker::typesText (key) || FolderPicker::movesCaret (key) ||
        key.isKeyCode (juce::KeyPress::tabKey))
        return fileChooser1.typeIn (key);

    return keyPressed (key);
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
    // A status longer than the room beside Convert is given room below it, which the log gives up: at
    // most the half of its height.
    const auto statusWidth = convertButton.getX() - 30;
    const auto logTop = convertButton.getY() + 60;
    const auto givenToStatus = juce::jlimit (0, std::max (0, (getHeight() - logTop - 10) / 2),
                                             statusLine.heightFor (statusWidth) - convertButton.getHeight());
    logEditor.setBounds (20, logTop + givenToStatus, childWidth,
                         getHeight() - convertButton.getY() - 70 - givenToStatus);

    // What is not the original's goes where its layout leaves room: the title row's right end, and
    // either side of Convert.
    contentFolderLine.setBounds (width - 230, 10, 210, 22);
    contentFolderButton.setBounds (width - 200, 34, 180, 22);
    statusLine.setBounds (20, convertButton.getY(), statusWidth, convertButton.getHeight() + givenToStatus);
    const auto besideConvert = convertButton.getRight() + 10;
    progressStrip.setBounds (besideConvert, convertButton.getY() + 2, width - 20 - besideConvert, 20);
    // Check comes right after Convert, for the eye and for Tab.
    checkButton.setBounds (besideConvert, progressStrip.getBottom() + 4, 60, 24);
    const auto afterCheck = checkButton.getRight() + 6;
    showPresetsButton.setBounds (afterCheck, checkButton.getY(), width - 20 - afterCheck, 24);
}

void MainContentComponent::buttonClicked (juce::Button* button)
{
    if (button == &contentFolderButton)
        chooseContentFolder ({});

    if (button == &newFolderButton)
        makeNewDestination();

    if (button == &saveLogButton)
        saveLog();

    if (button == &problemsButton)
        showProblemsOnly (problemsButton.getToggleState());

    if (button == &showPresetsButton)
        showConvertedPresets();

    if (button != &convertButton && button != &checkButton)
        return;

    auto& pressed = button == &convertButton ? convertButton : checkButton;

    if (isEchoOfLastPress (pressed))
        return;

    if (isConverting())
        stopConverting();
    else if (&pressed == &convertButton)
        convertAllPresets();
    else
        checkAllPresets();
}

bool MainContentComponent::isEchoOfLastPress (ConvertButton& pressed)
{
    const auto repeated = pressed.takeRepeatedClick();

    if (isConverting())
        return repeated;

    return batch != nullptr &&
           progressStrip.millisecondsSinceEnd() < (juce::uint32) juce::MouseEvent::getDoubleClickTimeout();
}

void MainContentComponent::filenameComponentChanged (juce::FilenameComponent*)
{
    pickerChanged();
}

void MainContentComponent::pickerChanged()
{
    // The last batch's summary, figures and presets belong to the folders it converted between; a
    // change posted before a batch began leaves that batch's bar.
    lastSummary.clear();
    logNote.clear();
    showPresetsButton.setVisible (false);
    if (! isConverting())
        progressStrip.cleared();

    // A box that tells its text again (as its edit ends) keeps the answer for its folders meanwhile, so
    // that Tab, pressed on, still finds Convert and Check.
    updateConvertRule();

    if (remembered != nullptr)
    {
        remembered->remember (RememberedFolders::Which::source, sourceFolder, getDefaultThorne1presetDir());
        remembered->remember (RememberedFolders::Which::destination, destinationFolder,
                              getDefaultThorne2presetDir());
    }
}

void MainContentComponent::rememberFoldersIn (juce::PropertySet& settings, bool withContentFolder)
{
    remembered = std::make_unique<RememberedFolders> (settings);

    if (const auto content = remembered->folder (RememberedFolders::Which::contentFolder);
        withContentFolder && content != juce::File())
        setContentFolder (content);

    // A remembered folder that has gone leaves the picker at the content folder's default.
    for (auto [picker, which] : { std::pair (&fileChooser1, RememberedFolders::Which::source),
                                  std::pair (&fileChooser2, RememberedFolders::Which::destination) })
        if (const auto folder = remembered->folder (which); folder != juce::File())
            picker->setCurrentFile (folder, false, juce::sendNotificationAsync);
}

void MainContentComponent::makeNewDestination()
{
    const auto made = destinationCheck::makeNewFolderIn (destinationFolder);

    if (made.problem.isNotEmpty())
        statusLine.setText (made.problem, juce::dontSendNotification);
    else
        fileChooser2.setCurrentFile (made.folder, true, juce::sendNotificationAsync);
}

void MainContentComponent::updateConvertRule()
{
    sourceFolder = folderNamedBy (fileChooser1);
    destinationFolder = folderNamedBy (fileChooser2);

    // While a batch runs the button is Stop, and the folders are those the batch began with.
    if (isConverting())
        return;

    // The last answer stands while its folders are asked again (the window became active, a batch
    // ended, a box told its text again); other folders wait for theirs with Convert and Check disabled.
    answerStands = answerStands && answeredFolders == std::pair (sourceFolder, destinationFolder);

    if (answerStands)
        showConvertRule (lastAnswer);
    else
        showCheckRunning();

    // Last: where no thread can be had, the answer comes before this returns.
    folderChecks.check (sourceFolder, destinationFolder);
}

bool MainContentComponent::askAgainIfBoxesChanged()
{
    // A box's change may still be on its way when a press comes (a path typed, then a click that ends
    // the edit): the press is for the folders the boxes name now, so they are asked about first.
    if (std::pair (folderNamedBy (fileChooser1), folderNamedBy (fileChooser2)) !=
        std::pair (sourceFolder, destinationFolder))
        updateConvertRule();

    return folderChecks.isChecking();
}

void MainContentComponent::showCheckRunning()
{
    for (auto* button : { &convertButton, &checkButton })
    {
        button->setEnabled (false);
        button->setButtonText (button->getName());
        button->setTooltip (thorne::messages::checkingFolders());
    }

    const auto status = thorne::messages::asSentences (
            { logNote, lastSummary.isNotEmpty() ? lastSummary : thorne::messages::checkingFolders() });
    statusLine.setText (status, juce::dontSendNotification);
    statusLine.setTooltip (status);
}

void MainContentComponent::folderCheckAnswered (const destinationCheck::Refusal& refusal)
{
    // A batch started meanwhile has its own folders; its end asks again.
    if (isConverting())
        return;

    lastAnswer = refusal;
    answeredFolders = { sourceFolder, destinationFolder };
    answerStands = true;
    showConvertRule (refusal);

    // Convert is disabled once its batch has filled the destination; the keyboard goes on to the
    // presets it wrote rather than nowhere.
    if (std::exchange (convertHadKeyboard, false))
    {
        if (convertButton.isEnabled())
            convertButton.grabKeyboardFocus();
        else if (showPresetsButton.isVisible())
            showPresetsButton.grabKeyboardFocus();
    }

    if (std::exchange (explainWhenAnswered, false))
        showError (refusalOf (thorne::BatchOutcome::folderMissing));

    if (auto then = std::exchange (whenAnswered, nullptr))
        then();
}

void MainContentComponent::showConvertRule (const destinationCheck::Refusal& refusal)
{
    continuesStoppedBatch = refusal.continues;
    const auto reason = refusal.continues  ? thorne::messages::continuesStoppedBatch()
                        : refusal.toBeMade ? thorne::messages::convertMakesDestination (destinationFolder)
                                           : refusal.reason;
    convertButton.setEnabled (refusal.reason.isEmpty());
    convertButton.setButtonText (refusal.continues ? thorne::messages::continueBatch()
                                                   : convertButton.getName());
    convertButton.setTooltip (reason);

    // Check runs where Convert would, and on a batch of the source however far it went, which it
    // compares with the source.
    checkMode = refusal.holdsSourceBatch ? thorne::BatchMode::verify : thorne::BatchMode::dryRun;
    checkButton.setEnabled (refusal.reason.isEmpty() || refusal.holdsSourceBatch);
    checkButton.setButtonText (checkButton.getName());
    checkButton.setTooltip (! checkButton.isEnabled()  ? refusal.reason
                            : refusal.holdsSourceBatch ? thorne::messages::checkConvertedPresets()
                                                       : thorne::messages::checkWhatConvertWrites());
    fileChooser2.showBesideBox (refusal.notEmpty);
    newFolderButton.setTooltip (thorne::messages::newFolderTooltip (destinationFolder));

    // The last batch's summary stays in view until a picker changes: the destination it filled is no
    // longer empty, which the tooltip says.
    const auto status =
            thorne::messages::asSentences ({ logNote, lastSummary.isNotEmpty() ? lastSummary : reason });
    statusLine.setText (status, juce::dontSendNotification);
    statusLine.setTooltip (status);
}

void MainContentComponent::convertAllPresets()
{
    if (isConverting())
        return;

    // A press waits for the check in hand, which holds the destination for a moment as it asks whether
    // a batch holds it: the batch would take that for another batch.
    if (askAgainIfBoxesChanged())
    {
        whenAnswered = [this] { convertAllPresets(); };
        return;
    }

    // Said once, before the first preset: otherwise each preset with a sample would say it alone.
    if (convertButton.isEnabled() && ! thorne::platform::isFolderAt (getThorne1clicksDir()))
        askAboutMissingClicksFolder();
    else
        convertWithoutAsking();
}

void MainContentComponent::convertWithoutAsking()
{
    startBatchOf (convertButton);
}

void MainContentComponent::checkAllPresets()
{
    startBatchOf (checkButton);
}

void MainContentComponent::startBatchOf (ConvertButton& pressed)
{
    if (isConverting())
        return;

    // The press takes the answer for the folders in the boxes, and waits for the check in hand; the
    // batch asks again of the folders it opens.
    if (askAgainIfBoxesChanged())
    {
        whenAnswered = [this, &pressed] { startBatchOf (pressed); };
        return;
    }

    if (! pressed.isEnabled())
    {
        // The log of the last batch may be the only record of which presets lost their samples.
        showError (refusalOf (thorne::BatchOutcome::folderMissing));
        return;
    }

    batchMode = &pressed == &convertButton ? thorne::BatchMode::convert : checkMode;
    batchOver = false;
    logClearedForBatch = false;
    logNote.clear();
    showBatchRunning (true);

    batch = std::make_unique<BatchRun> (
            sourceFolder, destinationFolder, conversionSettings(),
            continuesStoppedBatch ? thorne::StoppedBatchRule::continueIt : thorne::StoppedBatchRule::refuse,
            batchMode,
            BatchRun::Callbacks { [this] (const std::vector<LogPiece>& pieces) { batchLogged (pieces); },
                                  [this] (int done, int total) { batchProgressed (done, total); },
                                  [this] (const thorne::BatchReport& report) { batchEnded (report); } });
}

void MainContentComponent::stopConverting (std::function<void()> whenStopped)
{
    if (! isConverting())
    {
        if (whenStopped)
            whenStopped();

        return;
    }

    if (whenStopped)
        afterStop = std::move (whenStopped);

    batch->stop();
    statusLine.setText (thorne::messages::stopping(), juce::dontSendNotification);
    convertButton.setEnabled (false);
    checkButton.setEnabled (false);
}

void MainContentComponent::batchLogged (const std::vector<LogPiece>& pieces)
{
    // The pane keeps the last batch's log until this one has something to say: a refused press never
    // reaches here.
    if (! logClearedForBatch)
    {
        logEditor.clear();
        logClearedForBatch = true;
    }

    logEditor.append (pieces);
    updateLogControls();
}

void MainContentComponent::saveLog()
{
    if (logEditor.isEmpty())
        return;

    juce::Component::SafePointer<MainContentComponent> panel (this);
    logSaving.save (logEditor.getText(), logEditor.isShowingProblemsOnly(),
                    destinationFolder.getParentDirectory(),
                    [panel] (const juce::String& outcome)
                    {
                        if (panel != nullptr)
                            panel->sayAboutLog (outcome);
                    });
}

void MainContentComponent::showConvertedPresets()
{
    // The opener's answer may come only once the file manager it started is closed: it is waited for on
    // a thread of its own, and a failure is said when it comes, if the panel is still there.
    juce::Component::SafePointer<MainContentComponent> panel (this);
    const auto ask = [panel, folder = destinationFolder]
    {
        const auto answer = thorne::platform::showInFileManager (folder);

        if (! answer.started || answer.exitStatus != 0)
            juce::MessageManager::callAsync (
                    [panel, folder, answer]
                    {
                        if (panel != nullptr)
                            panel->sayAboutLog (! answer.started ? thorne::messages::fileManagerNotStarted (
                                                                           folder, answer.started)
                                                                 : thorne::messages::fileManagerFailed (
                                                                           folder, answer.exitStatus));
                    });
    };

    try
    {
        thorne::startThread (ask).detach();
    }
    catch (const thorne::ThreadNotStarted& refused)
    {
        sayAboutLog (thorne::messages::fileManagerNotStarted (destinationFolder, refused.why));
    }
}

void MainContentComponent::sayAboutLog (const juce::String& note)
{
    logNote = note;

    if (! isConverting())
        updateConvertRule();
    else
        statusLine.setText (note, juce::dontSendNotification);
}

void MainContentComponent::showProblemsOnly (bool problemsOnly)
{
    problemsButton.setToggleState (problemsOnly, juce::dontSendNotification);
    logEditor.showProblemsOnly (problemsOnly);
}

void MainContentComponent::updateLogControls()
{
    saveLogButton.setEnabled (! logEditor.isEmpty());
    problemsButton.setEnabled (! logEditor.isEmpty());
}

void MainContentComponent::batchProgressed (int done, int total)
{
    progressStrip.progressed (done, total);
}

void MainContentComponent::batchEnded (const thorne::BatchReport& report)
{
    batchOver = true;
    showBatchRunning (false);
    progressStrip.ended (report.presetsDone(), report.outcome == thorne::BatchOutcome::ran);

    // A folder gone since the check: which one, the next answer says.
    if (report.outcome == thorne::BatchOutcome::folderMissing)
    {
        progressStrip.cleared();
        explainWhenAnswered = true;
    }
    else if (const auto refusal = refusalOf (report.outcome, report.whyUnreadable, report.entryNotAFile);
             refusal.isNotEmpty())
    {
        progressStrip.cleared();
        showError (refusal);
    }
    else
    {
        if (! logClearedForBatch)
            logEditor.clear();

        updateLogControls();

        auto summary = thorne::summaryOf (report, batchMode);
        if (report.presetsWithoutRoom > 0)
            summary = thorne::messages::summaryOfFullDestination (summary, false);
        const auto offered = logEditor.holdsProblems() ? thorne::messages::summaryOfferingProblems (
                                                                 summary, thorne::messages::commandKey ('P'))
                                                       : summary;
        lastSummary = report.outcome == thorne::BatchOutcome::stopped
                              ? thorne::messages::stopped (progressStrip.presetsDone(),
                                                           progressStrip.presetTotal()) +
                                        " " + offered
                              : offered;
        // A dry run leaves nothing to show.
        showPresetsButton.setVisible (batchMode != thorne::BatchMode::dryRun &&
                                      destinationFolder.isDirectory());
    }

    // What the batch left is asked afresh, the answer before it standing meanwhile (a press waits for
    // the new one); the keyboard follows the answer.
    convertHadKeyboard = convertButton.hasKeyboardFocus (false);
    updateConvertRule();

    if (auto then = std::exchange (afterStop, nullptr))
        then();
}

void MainContentComponent::showBatchRunning (bool running)
{
    // The button that started the batch becomes Stop; the other waits for the batch's end.
    auto& started = buttonOfBatch();
    auto& other = &started == &convertButton ? checkButton : convertButton;
    started.setButtonText (running ? thorne::messages::stop() : started.getName());
    started.setEnabled (true);
    started.setTooltip ({});
    other.setEnabled (! running);

    // The batch's folders are the ones it began with; changing the pickers meanwhile would only mislead.
    for (auto* control : { (juce::Component*) &fileChooser1, (juce::Component*) &fileChooser2,
                           (juce::Component*) &contentFolderButton })
        control->setEnabled (! running);

    if (running)
    {
        showPresetsButton.setVisible (false);
        statusLine.setText (thorne::messages::howToStop(), juce::dontSendNotification);
        progressStrip.started();
    }
}

juce::String MainContentComponent::refusalOf (thorne::BatchOutcome outcome,
                                              const thorne::Outcome& whyUnreadable,
                                              const juce::File& entryNotAFile) const
{
    switch (outcome)
    {
        // A stopped batch that came after the check is refused as what the check did not show.
        case thorne::BatchOutcome::destinationNotEmpty:
        case thorne::BatchOutcome::destinationHoldsStoppedBatch:
            return thorne::messages::destinationNotEmpty();
        case thorne::BatchOutcome::destinationHeldByAnotherBatch:
            return thorne::messages::destinationHeldByAnotherBatch();
        case thorne::BatchOutcome::destinationUnreadable:
            return thorne::messages::destinationUnreadable (whyUnreadable);
        // One of them has gone since Convert was enabled, as the check answered since says.
        case thorne::BatchOutcome::folderMissing:
            return lastAnswer.reason.isNotEmpty()
                           ? lastAnswer.reason
                           : thorne::messages::destinationFolderMissing (destinationFolder);
        case thorne::BatchOutcome::notAFileAtDocumentPlace:
            return thorne::messages::notAFileAtDocumentPlace (entryNotAFile);
        case thorne::BatchOutcome::nothingToVerify:
            return thorne::messages::nothingToVerify (destinationFolder);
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

void MainContentComponent::sayContentFolderNotUsed (const juce::String& problem)
{
    juce::AlertWindow::showMessageBoxAsync (
            juce::MessageBoxIconType::NoIcon, thorne::messages::warningTitle(),
            thorne::messages::contentFolderNotUsed (problem, halvornFolder), {}, this, nullptr);
}

void MainContentComponent::askAboutMissingClicksFolder()
{
    juce::Component::SafePointer<MainContentComponent> panel (this);

    // The folder's path goes in a block of its own, which wraps: in the question it would widen the box
    // with the path's length, past the window's width.
    auto box = std::make_unique<QuestionBox> (thorne::messages::warningTitle(),
                                              thorne::messages::convertWithoutSamplesQuestion(), this);
    box->addTextBlock (getThorne1clicksDir().getFullPathName());
    box->addAnswer (thorne::messages::chooseContentFolder(), 1, 'c');
    box->addAnswer (thorne::messages::convertWithoutSamples(), 2, 'w', QuestionBox::Role::byDefault);
    box->addAnswer (thorne::messages::cancel(), 0, 'n', QuestionBox::Role::cancels);
    box.release()->ask (
            [panel] (int choice)
            {
                // Cancel, Escape and closing the box answer 0.
                if (panel == nullptr)
                    return;

                if (choice == 1)
                    panel->chooseContentFolder (
                            [panel]
                            {
                                if (panel != nullptr)
                                    panel->convertAllPresets();
                            });
                else if (choice == 2)
                    panel->convertWithoutAsking();
            });
}

void MainContentComponent::chooseContentFolder (std::function<void()> thenDo)
{
    juce::Component::SafePointer<MainContentComponent> panel (this);
    contentChooser.open (
            KeyboardFileDialog::Kind::folder, thorne::messages::chooseContentFolderTitle(), halvornFolder, {},
            [panel, thenDo] (const juce::File& chosen)
            {
                if (panel == nullptr || chosen == juce::File())
                    return;

                panel->setContentFolder (chosen);

                if (panel->remembered != nullptr)
                    panel->remembered->remember (RememberedFolders::Which::contentFolder, chosen,
                                                 thorne::content::defaultRoot());

                if (thenDo)
                    thenDo();
            },
            getTopLevelComponent());
}

void MainContentComponent::setContentFolder (const juce::File& contentRoot)
{
    // A picker still at the old content folder's default moves to the new one's; a folder the user
    // chose stays.
    const auto oldSource = getDefaultThorne1presetDir(), oldDestination = getDefaultThorne2presetDir();
    halvornFolder = contentRoot;

    for (auto [picker, oldDefault, newDefault] :
         { std::tuple (&fileChooser1, oldSource, getDefaultThorne1presetDir()),
           std::tuple (&fileChooser2, oldDestination, getDefaultThorne2presetDir()) })
        if (picker->getCurrentFileText() == oldDefault.getFullPathName() && oldDefault != newDefault)
            picker->setCurrentFile (newDefault, false, juce::sendNotificationAsync);

    contentFolderLine.setText (thorne::messages::contentFolderInUse (halvornFolder),
                               juce::dontSendNotification);
    contentFolderLine.setTooltip (halvornFolder.getFullPathName());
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
