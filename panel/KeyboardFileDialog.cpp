/*
 * Asks the user for a folder or for a name to save under, in a keyboard-driven window or in the
 * system's dialog. FileDialog::open picks between the two at each call and puts the same judge's
 * verdict between the choice and the answer in both. In the keyboard-driven one, take() resolves
 * and judges what was typed and then finishes or refuses, while show() moves to another folder and
 * brings the controls in step with it. The choice travels in a file shared with the modal
 * callback: finish() writes it, then ends the modal state, and an empty file means cancelled.
 */
#include "panel/KeyboardFileDialog.h"

#include "files/platform/PathSyntax.h"
#include "files/platform/Platform.h"
#include "panel/PanelLook.h"
#include "translation/Messages.h"

namespace
{
// One setting for the whole program: true makes the keyboard dialog open even where the system has
// its own.
bool openedAlways = false;

/** The dialog's window: the system's title bar, the panel's look, closing as Cancel. */
class DialogWindow : public juce::DialogWindow
{
public:
    DialogWindow (const juce::String& title, KeyboardFileDialog* content, juce::Component* centredOn)
        : juce::DialogWindow (title, juce::Colours::lightgrey, true, false)
        , dialog (*content)
    {
        setLookAndFeel (&look);
        // Put on the desktop once it is made, as the main window is.
        setUsingNativeTitleBar (true);
        // The window owns the dialog from here and takes its size from it, so the dialog must
        // already have its size, and centring has to come after.
        setContentOwned (content, true);
        setResizable (true, false);
        centreAroundComponent (centredOn, getWidth(), getHeight());
        addToDesktop();
        setVisible (true);
    }

    // The dialog is deleted here, not left to the base class: its destructor runs after `look` is
    // gone, and the controls would still be using that look.
    ~DialogWindow() override
    {
        clearContentComponent();
        setLookAndFeel (nullptr);
    }

    // Nothing has been written to the shared choice on this way out, so the answer receives an
    // empty file, as on Cancel.
    void closeButtonPressed() override { exitModalState (0); }

    /** The system gives the window the keyboard once it is on screen, and JUCE gives it to the window
        itself, where no key does anything, unless a control in it asked first: the box takes it. */
    void focusGained (FocusChangeType) override { dialog.takeKeyboardBack(); }

private:
    PanelLook look;
    KeyboardFileDialog& dialog;
};

/** Tab's way through the controls, in their order and round again. JUCE's own goes through the list's
    focus container in an order of its own, back to the box before Up. */
class ControlsInTurn : public juce::ComponentTraverser
{
public:
    // Holds plain pointers to the dialog's controls, so it must not be used after the dialog is
    // gone.
    explicit ControlsInTurn (std::vector<juce::Component*> inTurn)
        : controls (std::move (inTurn))
    {
    }

    juce::Component* getDefaultComponent (juce::Component*) override { return step (nullptr, 1); }
    juce::Component* getNextComponent (juce::Component* current) override { return step (current, 1); }
    juce::Component* getPreviousComponent (juce::Component* current) override { return step (current, -1); }

    std::vector<juce::Component*> getAllComponents (juce::Component*) override
    {
        std::vector<juce::Component*> usable;
        std::copy_if (controls.begin(), controls.end(), std::back_inserter (usable), isUsable);
        return usable;
    }

private:
    // Up is disabled at a root folder, for instance, and Tab then passes over it.
    static bool isUsable (juce::Component* c) { return c->isShowing() && c->isEnabled(); }

    // With five controls, going forward from nowhere starts at -1 and tries (-1 + 1 + 10) % 5 = 0,
    // the first; going back starts at 0 and tries (0 - 1 + 10) % 5 = 4, the last. Adding count * 2
    // keeps the sum from going negative. The loop runs count times, so the current control is
    // tried last and is returned when no other is usable.
    juce::Component* step (juce::Component* current, int by) const
    {
        const auto count = (int) controls.size();
        auto at = by > 0 ? -1 : 0;

        // The keyboard may be in a child of a control, such as a part of the list; that counts as
        // being in the control.
        for (int i = 0; i < count; ++i)
            if (current != nullptr &&
                (controls[(size_t) i] == current || controls[(size_t) i]->isParentOf (current)))
                at = i;

        for (int i = 1; i <= count; ++i)
            if (auto* next = controls[(size_t) ((at + by * i + count * 2) % count)]; isUsable (next))
                return next;

        return nullptr;
    }

    std::vector<juce::Component*> controls;
};

/** The folder itself, or the nearest above it that is one; the home folder when none is. */
juce::File nearestFolder (juce::File path)
{
    // With only /a existing, /a/b/c goes up to /a/b and then stops at /a. A root is its own
    // parent, which ends the climb where nothing on the way is a folder.
    while (path != juce::File() && ! thorne::platform::isFolderAt (path) && path.getParentDirectory() != path)
        path = path.getParentDirectory();

    return thorne::platform::isFolderAt (path)
                   ? path
                   : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}
} // namespace

// Returns at once; the answer comes later, when the modal state ends. The window is deleted on
// dismissal and the dialog with it, so neither pointer may be kept, and the choice lives in a file
// that the callback shares.
void KeyboardFileDialog::open (Kind kind, const juce::String& title, const juce::File& start, Judge judge,
                               std::function<void (const juce::File&)> answer, juce::Component* centredOn)
{
    auto chosen = std::make_shared<juce::File>();
    auto* dialog = new KeyboardFileDialog (kind, start, std::move (judge), chosen);
    auto* window = new DialogWindow (title, dialog, centredOn);
    window->enterModalState (true,
                             juce::ModalCallbackFunction::create ([chosen, answer = std::move (answer)] (int)
                                                                  { answer (*chosen); }),
                             true);
    // The keyboard can only be taken once the window is on screen and modal.
    dialog->startTyping();
}

bool KeyboardFileDialog::standsInForJuceDialog()
{
    // JUCE asks once, with "which", whether zenity or kdialog is there; on Windows the system's is.
    return openedAlways || ! juce::FileChooser::isPlatformDialogAvailable();
}

// Counts from the next opening on; a dialog already open stays as it is.
void KeyboardFileDialog::openAlways (bool always)
{
    openedAlways = always;
}

KeyboardFileDialog::KeyboardFileDialog (Kind kindOfDialog, const juce::File& start, Judge judgeOfChoice,
                                        std::shared_ptr<juce::File> choice)
    : kind (kindOfDialog)
    , judge (std::move (judgeOfChoice))
    , chosen (std::move (choice))
    , nameToSave (kind == Kind::save ? start.getFileName() : juce::String())
    , upButton (thorne::messages::upToParentFolder())
    , chooseButton (kind == Kind::save ? thorne::messages::saveHere() : thorne::messages::chooseThisFolder())
    , cancelButton (thorne::messages::cancel())
{
    for (auto* label : { &folderLine, &boxLabel, &note })
    {
        label->setColour (juce::Label::textColourId, PanelLook::textColour);
        addAndMakeVisible (*label);
    }
    boxLabel.setText (kind == Kind::save ? thorne::messages::nameBoxLabel()
                                         : thorne::messages::folderBoxLabel(),
                      juce::dontSendNotification);
    // A path too long for the line is cut short, not squeezed.
    folderLine.setMinimumHorizontalScale (1.0f);

    // Return and Escape reach the dialog, which chooses or cancels.
    box.setEscapeAndReturnKeysConsumed (false);
    box.setTitle (boxLabel.getText());
    list.addListener (this);
    upButton.onClick = [this] { show (shownFolder.getParentDirectory()); };
    chooseButton.onClick = [this] { take (box.getText()); };
    cancelButton.onClick = [this] { finish ({}); };

    for (auto* control :
         std::initializer_list<juce::Component*> { &box, &list, &upButton, &chooseButton, &cancelButton })
        addAndMakeVisible (*control);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);

    juce::Desktop::getInstance().addFocusChangeListener (this);
    listing.startThread (juce::Thread::Priority::low);
    // Saving from /a/out.txt shows /a with out.txt in the box; choosing a folder shows the start
    // itself. This comes after the thread that reads folders is started and the controls are set
    // up, since show() fills them.
    show (nearestFolder (kind == Kind::save ? start.getParentDirectory() : start));
    setSize (560, 380);
}

// Listeners go first, so that no focus or list change calls into a dialog being taken apart. The
// listing is then dropped before its thread is stopped, which may take up to ten seconds.
KeyboardFileDialog::~KeyboardFileDialog()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    list.removeListener (this);
    contents.clear();
    listing.stopThread (10000);
}

void KeyboardFileDialog::takeKeyboardBack()
{
    // What was typed meanwhile stays, and so does the caret.
    if (lastFocused != nullptr)
        lastFocused->grabKeyboardFocus();
    else
        startTyping();
}

void KeyboardFileDialog::globalFocusChanged (juce::Component* focused)
{
    // Told once the focus has moved; the window itself taking it is not kept.
    if (focused != nullptr && isParentOf (focused))
        lastFocused = focused;

    // Repainted also when the keyboard leaves the dialog, or the frame from paintOverChildren
    // would stay behind.
    repaint();
}

std::unique_ptr<juce::ComponentTraverser> KeyboardFileDialog::createKeyboardFocusTraverser()
{
    return std::make_unique<ControlsInTurn> (
            std::vector<juce::Component*> { &box, &list, &upButton, &chooseButton, &cancelButton });
}

void KeyboardFileDialog::startTyping()
{
    box.grabKeyboardFocus();
    box.selectAll();
}

// Changes the folder and everything that depends on it together. It also clears the note, so a
// refusal has to be written after it, not before.
void KeyboardFileDialog::show (const juce::File& folder)
{
    shownFolder = folder;
    // Files are listed only when saving; choosing a folder lists folders alone.
    contents.setDirectory (folder, true, kind == Kind::save);
    folderLine.setText (thorne::messages::lookingIn (folder), juce::dontSendNotification);
    list.setTitle (folderLine.getText());
    // A root is its own parent: there is nowhere further up.
    upButton.setEnabled (folder.getParentDirectory() != folder);
    note.setText ({}, juce::dontSendNotification);
    box.setText (kind == Kind::save ? nameToSave : folder.getFullPathName(), false);
    box.selectAll();
}

// The order of the checks matters: a folder is entered before anything is judged as a name to save
// under, and the judge sees only a path that passed the checks before it.
void KeyboardFileDialog::take (const juce::String& typed)
{
    const auto path = thorne::platform::folderFromTypedPath (typed, shownFolder);

    if (! path.has_value())
    {
        refuse (thorne::messages::typedPathNamesADevice (typed));
        return;
    }

    // A folder named in the box of a name to save under is entered, and the name kept.
    if (kind == Kind::save && thorne::platform::isFolderAt (*path))
    {
        show (*path);
        return;
    }

    if (kind == Kind::folder && ! thorne::platform::isFolderAt (*path))
    {
        refuse (thorne::messages::noFolderAt (*path));
        return;
    }

    // Kept before judging, so that the name is still in the box if the user then moves to another
    // folder.
    if (kind == Kind::save)
        nameToSave = path->getFileName();

    // Without a judge the path is accepted as it is. With one, the file handed on is the judge's,
    // which may differ from the path typed.
    const auto judged = judge ? judge (*path) : Judged { *path, {}, {} };

    if (judged.refusal.isEmpty())
    {
        finish (judged.file);
        return;
    }

    // The proposal is put in the box, in its own folder, for the user to confirm or change.
    if (kind == Kind::save && judged.proposed != juce::File())
    {
        nameToSave = judged.proposed.getFileName();
        show (judged.proposed.getParentDirectory());
    }

    // After show(), which would wipe the note.
    refuse (judged.refusal);
}

// The dialog stays open with the text selected, so that the next key typed replaces it.
void KeyboardFileDialog::refuse (const juce::String& why)
{
    note.setText (why, juce::dontSendNotification);
    startTyping();
}

// The choice is written before the modal state ends, because the callback reads it then. The exit
// code is 0 for choosing and cancelling alike; only the file tells them apart.
void KeyboardFileDialog::finish (const juce::File& file)
{
    *chosen = file;

    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState (0);
}

void KeyboardFileDialog::selectionChanged()
{
    // The folder box names what Choose would take: the folder highlighted in the list.
    if (const auto selected = list.getSelectedFile(); kind == Kind::folder && selected != juce::File())
        box.setText (selected.getFullPathName(), false);
}

// Neither case closes the dialog: a folder is entered, and a file only lends its name, which still
// has to be confirmed.
void KeyboardFileDialog::fileDoubleClicked (const juce::File& file)
{
    if (thorne::platform::isFolderAt (file))
    {
        show (file);
        return;
    }

    // A file of the folder gives its name to start from.
    nameToSave = file.getFileName();
    box.setText (nameToSave, false);
    startTyping();
}

bool KeyboardFileDialog::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress (juce::KeyPress::escapeKey))
    {
        finish ({});
        return true;
    }

    // Only while the box itself has the keyboard; elsewhere Return is left unhandled here.
    if (key == juce::KeyPress (juce::KeyPress::returnKey) && box.hasKeyboardFocus (false))
    {
        take (box.getText());
        return true;
    }

    return false;
}

void KeyboardFileDialog::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::lightgrey);
}

void KeyboardFileDialog::paintOverChildren (juce::Graphics& g)
{
    // Where the keyboard is, framed as in the panel.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent();
        focused != nullptr && isParentOf (focused))
    {
        g.setColour (PanelLook::focusColour);
        g.drawRect (getLocalArea (focused, focused->getLocalBounds()).expanded (2), 2);
    }
}

// Strips are cut from the top and the bottom, and the list takes what is left, so it alone grows
// with the window's height. At 560 by 380 the margins leave 536 by 356, the strips and gaps take
// 118, and the list gets 536 by 238.
void KeyboardFileDialog::resized()
{
    auto area = getLocalBounds().reduced (12);
    auto top = area.removeFromTop (24);
    upButton.setBounds (top.removeFromRight (60));
    folderLine.setBounds (top.withTrimmedRight (6));
    area.removeFromTop (6);

    auto buttons = area.removeFromBottom (26);
    cancelButton.setBounds (buttons.removeFromRight (90));
    buttons.removeFromRight (8);
    chooseButton.setBounds (buttons.removeFromRight (90));
    area.removeFromBottom (6);
    note.setBounds (area.removeFromBottom (22));
    auto boxRow = area.removeFromBottom (26);
    boxLabel.setBounds (boxRow.removeFromLeft (60));
    box.setBounds (boxRow);
    area.removeFromBottom (8);
    list.setBounds (area);
}

void FileDialog::open (KeyboardFileDialog::Kind kind, const juce::String& title, const juce::File& start,
                       KeyboardFileDialog::Judge judge, std::function<void (const juce::File&)> answer,
                       juce::Component* centredOn)
{
    if (KeyboardFileDialog::standsInForJuceDialog())
    {
        KeyboardFileDialog::open (kind, title, start, std::move (judge), std::move (answer), centredOn);
        return;
    }

    systems = std::make_unique<juce::FileChooser> (title, start,
                                                   kind == KeyboardFileDialog::Kind::save ? "*.txt" : "");
    const auto flags =
            kind == KeyboardFileDialog::Kind::save
                    ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                    : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;
    // Returns at once, so the chooser is held in a member to outlive this call. The judge and the
    // answer are copied into the callback, which may need them for another round.
    systems->launchAsync (flags,
                          [this, kind, title, judge, answer, centredOn] (const juce::FileChooser& chooser)
                          {
                              const auto result = chooser.getResult();
                              // An empty result means cancelled and is not judged; it goes
                              // straight to the answer.
                              const auto judged = judge && result != juce::File()
                                                          ? judge (result)
                                                          : KeyboardFileDialog::Judged { result, {}, {} };

                              // The chooser calling back is kept until the next one is made.
                              if (judged.refusal.isEmpty())
                              {
                                  answer (judged.file);
                                  return;
                              }

                              // The call below puts a new chooser in `systems`, which would delete
                              // the one whose callback is still running; moved here, it lives
                              // until the next refusal replaces it.
                              retired = std::move (systems);
                              open (kind, title, judged.proposed != juce::File() ? judged.proposed : result,
                                    judge, answer, centredOn);
                          });
}
