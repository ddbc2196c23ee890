/*
 * Drives the file dialog by keyboard alone over real temporary folders: choosing a folder, moving
 * through the list and buttons, saving under a typed name, and the panel's own use of it. Each
 * dialog is found by its window title, then notifications are delivered in bounded loops until its
 * folder is listed and its box has the keyboard. Text and keys follow, and the result comes back
 * through a callback or as a change in the panel. The tests that open dialogs themselves share one
 * title, so each dialog must be closed before the next opens.
 */
#include "panel/KeyboardFileDialog.h"
#include "PanelWindow.h"
#include "TemporaryFolder.h"
#include "TreeContent.h"
#include "panel/LogSaving.h"

#include <gtest/gtest.h>

#include <optional>

using namespace panelWindow;

namespace
{
const juce::KeyPress returnKey (juce::KeyPress::returnKey), escapeKey (juce::KeyPress::escapeKey),
        tabKey (juce::KeyPress::tabKey), downKey (juce::KeyPress::downKey);

/** The dialog of the title on the display, once its folder is listed and its box has the keyboard. */
KeyboardFileDialog* openDialog (const juce::String& title)
{
    // The tries are bounded, so a dialog that never appears fails the test's null check instead of
    // hanging the run.
    for (int tries = 0; tries < 50 && findWindow (title) == nullptr; ++tries)
        deliverNotifications();

    auto* window = findWindow (title);
    auto* dialog = window != nullptr ? find<KeyboardFileDialog> (*window) : nullptr;

    for (int tries = 0; dialog != nullptr && tries < 50 && dialog->isListing(); ++tries)
        deliverNotifications();

    // The system hands the window the keyboard a moment after it is shown.
    for (int tries = 0;
         dialog != nullptr && tries < 30 &&
         (! dialog->getPeer()->isFocused() || dynamic_cast<juce::TextEditor*> (focused()) == nullptr);
         ++tries)
    {
        // Asked again on every round, since the loop ends early only when the window has the
        // system's focus and a text box has the keyboard.
        dialog->startTyping();
        deliverNotifications();
    }

    // The loop above may also have run out of tries, or have seen a box of another window, so the
    // focus is checked to be inside this dialog. Callers must check for null before using the
    // result.
    return dialog != nullptr && dialog->isParentOf (focused()) ? dialog : nullptr;
}

// Reads whichever box has the keyboard, not a particular one of the dialog, so comparing its text
// also checks where the focus is.
juce::String boxText()
{
    auto* box = dynamic_cast<juce::TextEditor*> (focused());
    return box != nullptr ? box->getText() : "(the keyboard is not in a box)";
}

// The note is told from the other labels only by its closing full stop: a note worded without one
// would not be found, and the result would be empty.
juce::String noteOf (KeyboardFileDialog& dialog)
{
    for (auto* c : dialog.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (c); label != nullptr && label->getText().endsWith ("."))
            return label->getText();

    return {};
}

/** A dialog opened by the test itself, and what it answered once closed. */
struct OpenedDialog
{
    OpenedDialog (KeyboardFileDialog::Kind kind, const juce::File& start,
                  KeyboardFileDialog::Judge judge = {})
    {
        // The callback writes through this, so the object must stay in place until the dialog has
        // closed.
        KeyboardFileDialog::open (
                kind, "test dialog", start, std::move (judge),
                [this] (const juce::File& file) { answer = file; }, nullptr);
        dialog = openDialog ("test dialog");
    }

    // Closes a dialog that is still open, as after a failed assertion, so that the next one of the
    // same title is not mistaken for it.
    ~OpenedDialog()
    {
        if (auto* window = findWindow ("test dialog"))
            window->exitModalState (0);
        // Delivered here, while the answer still exists for a callback to write to.
        deliverNotifications();
    }

    void press (const juce::KeyPress& key) { panelWindow::press (*dialog, key); }
    void type (const juce::String& text) { panelWindow::type (*dialog, text); }

    // Null when the dialog did not get the keyboard. It is not reset on closing, so once an answer
    // has come the tests look only at the answer and the window's title.
    KeyboardFileDialog* dialog = nullptr;
    // Without a value until the callback runs; a cancelled dialog gives it a value, an empty File.
    std::optional<juce::File> answer;
};
} // namespace

TEST (KeyboardFileDialog, ChoosesAFolderTypedWholeOrFromTheFolderShownAndRefusesAnythingElse)
{
    TemporaryFolder temp;
    (temp / "a/sub").createDirectory();
    (temp / "b").createDirectory();
    writeTestFile (temp / "a/file", "not a folder");

    // Each case: the folder it opens at, what is typed, and the folder chosen, or none when it stays open.
    struct Case
    {
        juce::File start;
        juce::String typed;
        std::optional<juce::File> chosen;
    };
    // "../../b" typed at a/sub goes up to a, then to the temporary folder, then into b. A start
    // that does not exist, a/gone/deeper, falls back to its nearest existing parent, a, so "sub"
    // gives a/sub. A plain file is refused just like a missing name.
    for (const auto& c :
         { Case { temp / "a", (temp / "b").getFullPathName(), temp / "b" },
           Case { temp / "a", "sub", temp / "a/sub" }, Case { temp / "a/sub", "../../b", temp / "b" },
           Case { temp / "a/gone/deeper", "sub", temp / "a/sub" }, Case { temp / "a", "file", std::nullopt },
           Case { temp / "a", "nothing", std::nullopt } })
    {
        OpenedDialog opened (KeyboardFileDialog::Kind::folder, c.start);
        ASSERT_NE (opened.dialog, nullptr) << "no dialog with the keyboard in its box";

        // The box holds the folder shown, all of it selected: what is typed replaces it.
        EXPECT_EQ (boxText(), c.start.exists() ? c.start.getFullPathName() : (temp / "a").getFullPathName());
        opened.type (c.typed);
        opened.press (returnKey);

        if (c.chosen.has_value())
        {
            EXPECT_EQ (opened.answer.value_or (juce::File()).getFullPathName(), c.chosen->getFullPathName())
                    << c.typed;
            EXPECT_EQ (findWindow ("test dialog"), nullptr);
            // The checks below use the dialog, which has closed by now.
            continue;
        }

        EXPECT_FALSE (opened.answer.has_value()) << c.typed;
        EXPECT_EQ (noteOf (*opened.dialog),
                   "There is no folder at " + (temp / "a" / c.typed).getFullPathName() + ".");
        EXPECT_EQ (boxText(), c.typed);
        opened.press (escapeKey);
        EXPECT_EQ (opened.answer, std::optional<juce::File> (juce::File()));
    }
}

TEST (KeyboardFileDialog, TabAndTheArrowsMoveThroughTheListAndTheButtons)
{
    TemporaryFolder temp;
    (temp / "a/inner").createDirectory();
    (temp / "b").createDirectory();
    OpenedDialog opened (KeyboardFileDialog::Kind::folder, temp.get());
    ASSERT_NE (opened.dialog, nullptr) << "no dialog with the keyboard in its box";
    auto& dialog = *opened.dialog;
    auto* list = find<juce::FileListComponent> (dialog);
    ASSERT_NE (list, nullptr);

    // Tab: the list, Up, Choose, Cancel, and round to the box again.
    juce::StringArray reached;
    for (int i = 0; i < 5; ++i)
    {
        opened.press (tabKey);
        auto* button = dynamic_cast<juce::Button*> (focused());
        // The list is compared first because it is neither a button nor a text box and would
        // otherwise be reported as "elsewhere".
        reached.add (focused() == list                                        ? juce::String ("list")
                     : button != nullptr                                      ? button->getButtonText()
                     : dynamic_cast<juce::TextEditor*> (focused()) != nullptr ? juce::String ("box")
                                                                              : juce::String ("elsewhere"));
    }
    EXPECT_EQ (reached.joinIntoString (", "), "list, Up, Choose, Cancel, box");

    // In the list the arrows move, the box naming the folder highlighted; Return enters it; Choose takes
    // the folder the box names.
    opened.press (tabKey);
    ASSERT_EQ (focused(), list);
    opened.press (downKey);
    EXPECT_EQ (list->getSelectedFile(), temp / "a");
    opened.press (downKey);
    EXPECT_EQ (list->getSelectedFile().getFullPathName(), (temp / "b").getFullPathName());
    // Back from b to a, so that Return enters a.
    opened.press (juce::KeyPress (juce::KeyPress::upKey));
    opened.press (returnKey);
    EXPECT_EQ (dialog.getShownFolder(), temp / "a");
    // Entering a folder lists it anew, and the down key needs the new rows to be there.
    for (int tries = 0; tries < 50 && dialog.isListing(); ++tries)
        deliverNotifications();
    opened.press (downKey);
    EXPECT_EQ (list->getSelectedFile(), temp / "a/inner");
    opened.press (tabKey);
    opened.press (tabKey);
    ASSERT_EQ (dynamic_cast<juce::Button*> (focused()) != nullptr
                       ? dynamic_cast<juce::Button*> (focused())->getButtonText()
                       : juce::String(),
               "Choose");
    // The answer is a/inner although the folder shown is still a: the highlighted name in the box
    // counts, not the folder shown.
    opened.press (returnKey);
    EXPECT_EQ (opened.answer.value_or (juce::File()).getFullPathName(), (temp / "a/inner").getFullPathName());
}

TEST (KeyboardFileDialog, SavesUnderANameTypedGivingItTxtRefusingOneTakenAndKeepingItAcrossFolders)
{
    TemporaryFolder temp;
    (temp / "sub").createDirectory();
    writeTestFile (temp / "taken.txt", "an earlier log");

    // Each case: what is typed, in turn, each followed by Return, and the file chosen at the end.
    struct Case
    {
        juce::StringArray typed;
        juce::File chosen;
    };
    // An empty entry types nothing, so its Return accepts what the box then holds: after "sub" the
    // kept name, now inside sub, and after "taken" the proposed "taken 2.txt".
    for (const auto& c :
         { Case { { "notes" }, temp / "notes.txt" }, Case { { "notes.log" }, temp / "notes.log" },
           Case { { "sub/notes" }, temp / "sub/notes.txt" },
           Case { { (temp / "sub/x.txt").getFullPathName() }, temp / "sub/x.txt" },
           // A folder typed is entered, and the name to save under kept.
           Case { { "sub", "" }, temp / "sub/proposed.txt" },
           // A name taken is refused, and the next free one proposed.
           Case { { "taken", "" }, temp / "taken 2.txt" } })
    {
        OpenedDialog opened (KeyboardFileDialog::Kind::save, temp / "proposed.txt", LogSaving::judgeName);
        ASSERT_NE (opened.dialog, nullptr) << "no dialog with the keyboard in its box";
        EXPECT_EQ (boxText(), "proposed.txt");

        for (const auto& typed : c.typed)
        {
            EXPECT_FALSE (opened.answer.has_value()) << typed;
            opened.type (typed);
            opened.press (returnKey);
        }

        EXPECT_EQ (opened.answer.value_or (juce::File()).getFullPathName(), c.chosen.getFullPathName())
                << c.typed.joinIntoString (" | ");
    }

    // The cases above see only the final answer; this dialog is left open after the refusal to
    // look at its note and its new proposal.
    OpenedDialog opened (KeyboardFileDialog::Kind::save, temp / "proposed.txt", LogSaving::judgeName);
    ASSERT_NE (opened.dialog, nullptr);
    opened.type ("taken.txt");
    opened.press (returnKey);
    EXPECT_EQ (noteOf (*opened.dialog), "\"taken.txt\" is already there. Return saves as \"taken 2.txt\".");
    EXPECT_EQ (boxText(), "taken 2.txt");
    EXPECT_EQ (contentOf (temp / "taken.txt"), "an earlier log");
}

TEST (KeyboardFileDialog, ThePanelOpensItWhereJuceWouldOpenItsOwnForTheBrowseButtonsAndSave)
{
    TemporaryFolder temp;
    (temp / "in").createDirectory();
    (temp / "out").createDirectory();
    (temp / "Halvorn").createDirectory();
    KeyboardFileDialog::openAlways (true);
    PanelInWindow window (temp / "Halvorn");
    auto& source = window.picker ("fileChooser1");

    // The browse button: the folder typed, relative to the one shown (the content folder).
    juce::Button* browse = nullptr;
    for (auto* c : source.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (c);
            button != nullptr && button->getButtonText() == "...")
            browse = button;
    ASSERT_NE (browse, nullptr);
    // The click is delivered as a message, so the dialog appears only while openDialog delivers
    // notifications.
    browse->triggerClick();
    auto* dialog = openDialog ("Choose the thorne 1 presets folder");
    ASSERT_NE (dialog, nullptr) << "no dialog with the keyboard in its box";
    EXPECT_EQ (dialog->getShownFolder(), temp / "Halvorn");
    type (*dialog, "../in");
    press (*dialog, returnKey);
    deliverNotifications();
    EXPECT_EQ (source.getCurrentFile().getFullPathName(), (temp / "in").getFullPathName());

    // Ctrl+S: a name typed, saved in the folder above the destination with ".txt".
    window.picker ("fileChooser2").setCurrentFile (temp / "out", false, juce::sendNotificationAsync);
    auto* log = find<LogPane> (window.panel);
    ASSERT_NE (log, nullptr);
    log->setText ("> converting A.preset\ndone.");
    // The destination was set with an asynchronous notification, which must reach the panel before
    // the shortcut is pressed.
    deliverNotifications();
    window.press (juce::KeyPress ('s', juce::ModifierKeys::commandModifier, 0));
    dialog = openDialog ("Save the log");
    ASSERT_NE (dialog, nullptr) << "no dialog with the keyboard in its box";
    type (*dialog, "my log");
    press (*dialog, returnKey);
    // The file may appear some rounds after Return, so it is waited for before its content is
    // read.
    for (int tries = 0; tries < 20 && ! (temp / "my log.txt").exists(); ++tries)
        deliverNotifications();
    // The saved text ends with a line break that the log itself does not have.
    EXPECT_EQ (contentOf (temp / "my log.txt"), "> converting A.preset\ndone.\n");
    // The setting belongs to the class, not to one dialog, so it is put back for the tests that
    // follow.
    KeyboardFileDialog::openAlways (false);
}
