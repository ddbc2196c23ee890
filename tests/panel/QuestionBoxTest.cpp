/*
 * Opens the question shown when a batch is started with a content folder that lacks the clicks
 * folder, and answers it from the keyboard alone. Each case builds a new panel in a window, names
 * a source and a destination, starts the conversion, checks the keyboard's round of the buttons,
 * then presses its key. The outcome is read from whether the destination exists and which content
 * folder the panel then holds. The message loop has to run between the steps, since changes,
 * windows and keyboard focus arrive through it.
 */
#include "PanelWindow.h"
#include "PresetBytes.h"
#include "TemporaryFolder.h"
#include "panel/KeyboardFileDialog.h"
#include "translation/Messages.h"

#include <gtest/gtest.h>

using namespace panelWindow;

namespace
{
juce::Button* buttonOf (juce::Component& box, const juce::String& text)
{
    for (auto* c : box.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (c);
            button != nullptr && button->getButtonText() == text)
            return button;

    return nullptr;
}

/** The colour the button's frame is drawn in at the middle of its top edge. */
juce::Colour frameOf (juce::Button& button)
{
    // One pixel below the top edge, halfway along, so neither the corners nor the button's text is
    // sampled.
    return button.createComponentSnapshot (button.getLocalBounds()).getPixelAt (button.getWidth() / 2, 1);
}

void waitForBatch (MainContentComponent& panel)
{
    // The batch may begin only some time after the key is answered, so its start is awaited before
    // its end. When the answer starts nothing, this loop runs out and the next one ends at once.
    for (int i = 0; i < 2000 && ! panel.isConverting(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    for (int i = 0; i < 12000 && panel.isConverting(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}
} // namespace

TEST (QuestionBox, TheMissingClicksBoxIsAnsweredByTheKeyOfEachButtonAndTabReachesThemAll)
{
    TemporaryFolder temp;
    writeTestFile (temp / "in/Kick.preset", thorneOnePresetBytes ({}, "Kick.wav"));
    (temp / "without clicks").createDirectory();
    const auto withClicks = temp / "with clicks";
    thorne::content::thorne1ClicksDir (withClicks).createDirectory();
    KeyboardFileDialog::openAlways (true);

    // Each case: the key pressed in the box, and the content folder the batch then runs with, or none
    // when nothing runs.
    struct Case
    {
        juce::KeyPress key;
        juce::File ranWith;
    };
    // Cancel and Choose both begin with C: the cases expect C to lead to the folder choice and N
    // to leave nothing run.
    for (const auto& c :
         { Case { juce::KeyPress ('w'), temp / "without clicks" },
           Case { juce::KeyPress ('w', juce::ModifierKeys::altModifier, 0), temp / "without clicks" },
           Case { juce::KeyPress ('n'), {} }, Case { juce::KeyPress ('c'), withClicks } })
    {
        // Each case has a destination of its own, W and Alt+W included, so a folder made by one
        // batch cannot pass for another's.
        const auto out = temp / ("out " + c.key.getTextDescription());
        PanelInWindow window (temp / "without clicks");
        auto& panel = window.panel;
        window.picker ("fileChooser1").setCurrentFile (temp / "in", false, juce::sendNotificationAsync);
        window.picker ("fileChooser2").setCurrentFile (out, false, juce::sendNotificationAsync);
        deliverNotifications();
        panel.convertAllPresets();
        deliverNotifications();

        auto* box = findWindow ("warning");
        ASSERT_NE (box, nullptr);
        auto* byDefault = buttonOf (*box, "Convert without samples");
        auto* choose = buttonOf (*box, "Choose the content folder...");
        auto* cancel = buttonOf (*box, "Cancel");
        ASSERT_TRUE (byDefault != nullptr && choose != nullptr && cancel != nullptr);
        for (int tries = 0; tries < 30 && ! box->getPeer()->isFocused(); ++tries)
            deliverNotifications();

        // The keyboard starts at the default button, drawn with a frame the others lack; Tab goes
        // round all three.
        ASSERT_EQ (focused(), byDefault);
        EXPECT_EQ (frameOf (*byDefault), PanelLook::textColour);
        EXPECT_NE (frameOf (*cancel), PanelLook::textColour);
        EXPECT_NE (frameOf (*choose), PanelLook::textColour);
        juce::Array<juce::Component*> reached;
        // Three presses from the default button visit the other two and come back, so the default
        // is counted by the last press.
        for (int i = 0; i < 3; ++i)
        {
            press (*box, juce::KeyPress (juce::KeyPress::tabKey));
            reached.addIfNotAlreadyThere (focused());
        }
        EXPECT_EQ (reached.size(), 3);
        EXPECT_TRUE (reached.contains (choose) && reached.contains (cancel));
        EXPECT_EQ (focused(), byDefault);

        press (*box, c.key);
        if (c.key.getKeyCode() == 'c')
        {
            // The question has to close before the folder dialog is looked for, and the dialog's
            // text box must hold the keyboard before the path is typed.
            for (int tries = 0; tries < 50 && findWindow ("warning") != nullptr; ++tries)
                deliverNotifications();
            auto* chooser = findWindow (thorne::messages::chooseContentFolderTitle());
            ASSERT_NE (chooser, nullptr);
            for (int tries = 0; tries < 30 && dynamic_cast<juce::TextEditor*> (focused()) == nullptr; ++tries)
                deliverNotifications();
            type (*chooser, withClicks.getFullPathName());
            press (*chooser, juce::KeyPress (juce::KeyPress::returnKey));
        }
        waitForBatch (panel);

        EXPECT_EQ (findWindow ("warning"), nullptr) << c.key.getTextDescription();
        // An empty File marks a case in which nothing runs, and then the destination must not have
        // been created.
        EXPECT_EQ (out.exists(), c.ranWith != juce::File()) << c.key.getTextDescription();
        if (c.ranWith != juce::File())
        {
            EXPECT_EQ (panel.getHalvornFolder(), c.ranWith) << c.key.getTextDescription();
        }
    }
    KeyboardFileDialog::openAlways (false);
}
