#include "PanelWindow.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace panelWindow;

namespace
{
const juce::KeyPress returnKey (juce::KeyPress::returnKey), downKey (juce::KeyPress::downKey),
        escapeKey (juce::KeyPress::escapeKey), tabKey (juce::KeyPress::tabKey);

juce::File contentWithClicks (const TemporaryFolder& temp)
{
    const auto content = temp / "Halvorn";
    thorne::content::thorne1ClicksDir (content).createDirectory();
    return content;
}
} // namespace

TEST (FolderPickerKeys, TypingGoesOnAfterReturnAndOnlyTheDownArrowOpensTheRecentFolders)
{
    TemporaryFolder temp;
    for (const auto* name : { "in", "inner", "inner2" })
        (temp / name).createDirectory();
    PanelInWindow window (contentWithClicks (temp));
    auto& source = window.picker ("fileChooser1");
    auto* list = find<juce::ComboBox> (source);
    ASSERT_NE (list, nullptr);
    ASSERT_TRUE (window.startTyping()) << "the window could not take the keyboard";

    // Each Return takes the folder typed so far, and what is typed next goes on at the end of the path;
    // Return again opens nothing.
    window.type ((temp / "in").getFullPathName());
    window.press (returnKey);
    EXPECT_EQ (source.getCurrentFile().getFullPathName(), (temp / "in").getFullPathName());
    window.type ("ner");
    window.press (returnKey);
    EXPECT_EQ (source.getCurrentFile().getFullPathName(), (temp / "inner").getFullPathName());
    window.press (returnKey);
    EXPECT_FALSE (list->isPopupActive());
    EXPECT_EQ (source.getCurrentFile().getFullPathName(), (temp / "inner").getFullPathName());
    ASSERT_NE (dynamic_cast<juce::TextEditor*> (focused()), nullptr);
    EXPECT_TRUE (source.isParentOf (focused()));

    // The down arrow opens the folders taken, takes what was typed first, and Escape closes the list
    // with the keyboard still in the box, where typing goes on.
    window.type ("2");
    window.press (downKey);
    EXPECT_TRUE (list->isPopupActive());
    EXPECT_EQ (source.getCurrentFile().getFullPathName(), (temp / "inner2").getFullPathName());
    EXPECT_EQ (source.getRecentlyUsedFilenames(),
               juce::StringArray ((temp / "inner2").getFullPathName(), (temp / "inner").getFullPathName(),
                                  (temp / "in").getFullPathName()));
    window.press (escapeKey);
    EXPECT_FALSE (list->isPopupActive());
    ASSERT_TRUE (focused() != nullptr && source.isParentOf (focused()));
    window.press (juce::KeyPress (juce::KeyPress::backspaceKey));
    window.press (returnKey);
    EXPECT_EQ (source.getCurrentFile().getFullPathName(), (temp / "inner").getFullPathName());
}

TEST (PanelKeys, AKeyReachingTheWindowWithNothingFocusedDoesWhatItDoesFromAControl)
{
    TemporaryFolder temp;
    PanelInWindow window (contentWithClicks (temp));
    auto& panel = window.panel;
    auto& source = window.picker ("fileChooser1");
    int saveDialogs = 0;
    panel.chooseLogFileWith (
            [&saveDialogs] (const juce::File&, std::function<void (const juce::File&)> then)
            {
                ++saveDialogs;
                then ({});
            });
    auto* log = find<LogPane> (panel);
    ASSERT_NE (log, nullptr);
    log->setText ("> converting A.preset\nERROR : Could not find file : A.wav\ndone.");
    ASSERT_TRUE (window.startTyping()) << "the window could not take the keyboard";
    const auto defaultPath = source.getCurrentFileText();

    const auto withNothingFocused = [&] (const juce::KeyPress& key)
    {
        juce::Component::unfocusAllComponents();
        deliverNotifications();
        // As the window hands the key on: Tab left unanswered moves the keyboard on from where it is.
        const auto answered = panel.keyWithNothingFocused (key);
        if (! answered && key.isKeyCode (juce::KeyPress::tabKey) && focused() != nullptr)
            focused()->moveKeyboardFocusToSibling (! key.getModifiers().isShiftDown());
        deliverNotifications();
        return answered;
    };

    // The panel's keys act and type nothing into the first box.
    EXPECT_TRUE (withNothingFocused (juce::KeyPress ('s', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ (saveDialogs, 1);
    EXPECT_TRUE (withNothingFocused (juce::KeyPress ('p', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_TRUE (log->isShowingProblemsOnly());
    withNothingFocused (escapeKey);
    EXPECT_EQ (source.getCurrentFileText(), defaultPath);

    // Tab and Shift+Tab move on from the first box, as if it had held the keyboard; neither types.
    withNothingFocused (tabKey);
    ASSERT_NE (dynamic_cast<juce::Button*> (focused()), nullptr);
    EXPECT_TRUE (source.isParentOf (focused()));
    withNothingFocused (juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
    ASSERT_NE (focused(), nullptr);
    EXPECT_TRUE (panel.isParentOf (focused()));
    EXPECT_FALSE (source.isParentOf (focused()));
    EXPECT_EQ (source.getCurrentFileText(), defaultPath);

    // What types starts in the first box, in place of its path.
    EXPECT_TRUE (withNothingFocused (juce::KeyPress (0, {}, '/')));
    window.type ("tmp");
    window.press (returnKey);
    // Read as the system reads a typed path: on Windows "/tmp" is at the working folder's drive.
    EXPECT_EQ (source.getCurrentFileText(),
               juce::File::getCurrentWorkingDirectory().getChildFile ("/tmp").getFullPathName());
}

TEST (PanelKeys, EndReachingTheWindowWithNothingFocusedGoesOnFromTheFirstBoxsPath)
{
    // As when End comes before the window has handed the keyboard to the first box, at its start.
    TemporaryFolder temp;
    PanelInWindow window (contentWithClicks (temp));
    auto& source = window.picker ("fileChooser1");
    ASSERT_TRUE (window.startTyping()) << "the window could not take the keyboard";
    const auto defaultPath = source.getCurrentFileText();
    juce::Component::unfocusAllComponents();
    deliverNotifications();

    EXPECT_TRUE (window.panel.keyWithNothingFocused (juce::KeyPress (juce::KeyPress::endKey)));
    window.type ("/more");
    window.press (returnKey);
    EXPECT_EQ (
            source.getCurrentFileText(),
            juce::File::getCurrentWorkingDirectory().getChildFile (defaultPath + "/more").getFullPathName());
}
