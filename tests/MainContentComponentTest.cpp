/*
 * Drives a real MainContentComponent the way a user would: the helpers find its pickers, button
 * and log among its children, set folders, trigger clicks or keys, and then run the message loop.
 * Picker notifications, clicks and message boxes arrive as messages, so a test has to call
 * deliverNotifications between an action and the check of its effect. Error boxes are looked up
 * among the top-level windows of the whole process, so a test that provokes one cancels it before
 * it ends. Files are made and converted in temporary folders.
 */
#include "panel/MainContentComponent.h"
#include "ConverterProcess.h"
#include "PresetBytes.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
#include "UnprivilegedUser.h"

#include <sys/stat.h>
#endif

namespace
{
// Looks only at direct children and needs both the name and the type to match; a child with the
// right name but another type is passed over. It throws instead of returning null, so callers can
// use the reference at once and a renamed child fails the test with its name.
template <typename ComponentType>
ComponentType& child (juce::Component& parent, const juce::String& name)
{
    for (auto* c : parent.getChildren())
        if (c->getName() == name)
            if (auto* typed = dynamic_cast<ComponentType*> (c))
                return *typed;

    throw std::runtime_error ("no child named " + name.toStdString());
}

// Finds the log by its type, so it does not depend on the pane's name. Like child, it throws when
// there is none.
LogPane& logPane (juce::Component& panel)
{
    for (auto* c : panel.getChildren())
        if (auto* pane = dynamic_cast<LogPane*> (c))
            return *pane;

    throw std::runtime_error ("no log pane");
}

// Runs the message loop for 100 ms on the calling thread, which has to be the message thread.
// Whatever has been posted by then is handled; an effect that takes longer is not seen by the
// checks that follow.
void deliverNotifications()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
}

// Sets a picker as if the user had chosen the folder. The false keeps the folder out of the
// picker's recent list. The panel hears of the change only when the message loop runs, so follow
// this with deliverNotifications.
void choose (MainContentComponent& panel, const juce::String& pickerName, const juce::File& folder)
{
    child<juce::FilenameComponent> (panel, pickerName)
            .setCurrentFile (folder, false, juce::sendNotificationAsync);
}

// Returns the first open window titled "error", or null when there is none. The window belongs to
// JUCE, so the pointer must not be used after the box has been cancelled.
juce::Component* findErrorBox()
{
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* window = juce::TopLevelWindow::getTopLevelWindow (i); window->getName() == "error")
            return window;

    return nullptr;
}
} // namespace

// Checks the layout at the panel's initial size of 600 by 400 and then the centring of the button
// at odd widths.
TEST (MainContentComponent, LaysOutItsChildrenFromItsSize)
{
    MainContentComponent panel;

    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 600, 400));
    EXPECT_EQ (child<juce::Label> (panel, "title").getBounds(), juce::Rectangle<int> (20, 10, 560, 50));
    EXPECT_EQ (child<juce::Label> (panel, "title").getText(),
               "Convert your Thorne1 presets to the thorne2 format.");
    EXPECT_EQ (child<juce::FilenameComponent> (panel, "fileChooser1").getBounds(),
               juce::Rectangle<int> (20, 60, 560, 25));
    EXPECT_EQ (child<juce::FilenameComponent> (panel, "fileChooser2").getBounds(),
               juce::Rectangle<int> (20, 95, 560, 25));
    // Centred: (600 - 100) / 2 = 250.
    EXPECT_EQ (child<juce::TextButton> (panel, "Convert !").getBounds(),
               juce::Rectangle<int> (250, 130, 100, 50));
    EXPECT_EQ (child<juce::TextButton> (panel, "Convert !").getButtonText(), "Convert !");
    EXPECT_EQ (logPane (panel).getBounds(), juce::Rectangle<int> (20, 190, 560, 200));
    EXPECT_TRUE (logPane (panel).isReadOnly());

    // Halves of odd widths go to the even neighbour.
    for (auto [width, buttonX] : { std::pair { 601, 250 }, std::pair { 603, 252 } })
    {
        // 601 gives (601 - 100) / 2 = 250.5, which goes down to 250; 603 gives 251.5, which goes
        // up to 252.
        panel.setSize (width, 400);
        EXPECT_EQ (child<juce::TextButton> (panel, "Convert !").getX(), buttonX) << width;
    }
}

TEST (MainContentComponent, StartsAtTheInstalledFoldersAndAppliesTheConvertRuleOnceNotified)
{
    MainContentComponent panel;
    auto& button = child<juce::TextButton> (panel, "Convert !");

    EXPECT_EQ (child<juce::FilenameComponent> (panel, "fileChooser1").getCurrentFile(),
               panel.getDefaultThorne1presetDir());
    EXPECT_EQ (child<juce::FilenameComponent> (panel, "fileChooser2").getCurrentFile().getFullPathName(),
               native ("/Library/Application Support/Halvorn/Thorne2/presets"));
    // The button starts enabled whether or not the folders exist, because no notification has been
    // delivered yet.
    EXPECT_TRUE (button.isEnabled());

    deliverNotifications();
    // The default folders may or may not be installed on the machine running the test, so the
    // expected state is worked out from the disk.
    const auto bothExist =
            panel.getDefaultThorne1presetDir().exists() && panel.getDefaultThorne2presetDir().exists();
    EXPECT_EQ (button.isEnabled(), bothExist);

    TemporaryFolder temp;
    // Both pickers name the same folder here, and the rule still enables Convert: it asks for two
    // existing folders, not two different ones.
    choose (panel, "fileChooser1", temp.get());
    choose (panel, "fileChooser2", temp.get());
    deliverNotifications();
    EXPECT_TRUE (button.isEnabled());

    // An empty text names the working folder, which exists, yet still disables Convert.
    child<juce::FilenameComponent> (panel, "fileChooser2")
            .setCurrentFile ({}, false, juce::sendNotificationAsync);
    deliverNotifications();
    EXPECT_FALSE (button.isEnabled());

    // The path is well formed but nothing was created there.
    choose (panel, "fileChooser2", temp / "missing");
    deliverNotifications();
    EXPECT_FALSE (button.isEnabled());
}

TEST (MainContentComponent, ConvertWritesThePresetsAndLogsThem)
{
    TemporaryFolder temp;
    const auto bytes = thorneOnePresetBytes ({});
    (temp / "in").createDirectory();
    (temp / "in/A.preset").replaceWithData (bytes.data(), bytes.size());
    (temp / "out").createDirectory();

    MainContentComponent panel;
    choose (panel, "fileChooser1", temp / "in");
    choose (panel, "fileChooser2", temp / "out");
    deliverNotifications();

    // triggerClick only posts the click, so the batch runs inside the deliverNotifications call
    // that follows.
    child<juce::TextButton> (panel, "Convert !").triggerClick();
    deliverNotifications();

    // The log has one line for each preset and then "done." with no newline after it.
    EXPECT_EQ (logPane (panel).getText(), "> converting A.preset\ndone.");
    EXPECT_TRUE ((temp / "out/A.preset").existsAsFile());
    EXPECT_EQ (findErrorBox(), nullptr);

    // The destination now holds a preset: the next press is refused with the message box, and the log
    // of the batch that ran stays.
    child<juce::TextButton> (panel, "Convert !").triggerClick();
    deliverNotifications();

    EXPECT_EQ (logPane (panel).getText(), "> converting A.preset\ndone.");
    auto* box = findErrorBox();
    ASSERT_NE (box, nullptr);
    // The button count is available only from AlertWindow, so the window found by title is cast
    // before it is inspected.
    auto* alert = dynamic_cast<juce::AlertWindow*> (box);
    ASSERT_NE (alert, nullptr);
    ASSERT_EQ (alert->getNumButtons(), 1);
    juce::StringArray buttonTexts;
    for (auto* c : alert->getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (c))
            buttonTexts.add (button->getButtonText());
    EXPECT_EQ (buttonTexts, juce::StringArray ("OK"));
    // The description is the box's title, a full stop and the message.
    EXPECT_EQ (alert->getDescription(),
               "error. The destination folder is not empty. Please select an empty one!");

    // Closes the box without pressing OK. If it stayed open, a later findErrorBox would return
    // this old box.
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    deliverNotifications();
}

TEST (MainContentComponent, EnablesConvertOnlyForTwoFoldersAndSaysWhichIsMissing)
{
    // Each case: what the pickers name, what happens on disk after they are read, whether Convert is
    // enabled once the rule is asked again, and what a press then says (nothing: it converts).
    TemporaryFolder temp;
    writeTestFile (temp / "in/A.preset", thorneOnePresetBytes ({}));
    writeTestFile (temp / "a file", "");
    const auto in = temp / "in", file = temp / "a file", later = temp / "made later", gone = temp / "gone";
    const struct
    {
        // Printed with a failed check, to tell which case of the loop failed.
        const char* what;
        // An empty string stands for a picker with nothing in it.
        juce::String source, destination;
        // May be left empty, which is why the loop tests it before the call.
        std::function<void()> meanwhile;
        bool enabled;
        // The message without the "error. " in front of it. Empty means that no box may appear.
        juce::String refusal;
    } cases[] = {
        { "source a file",
          file.getFullPathName(),
          (temp / "out1").getFullPathName(),
          {},
          false,
          "The source is a file, not a folder: " + file.getFullPathName() },
        { "destination a file",
          in.getFullPathName(),
          file.getFullPathName(),
          {},
          false,
          "The destination is a file, not a folder: " + file.getFullPathName() },
        { "destination removed after picking", in.getFullPathName(), gone.getFullPathName(),
          [gone] { gone.deleteRecursively(); }, false,
          "The destination folder does not exist: " + gone.getFullPathName() },
        { "destination made after start-up",
          in.getFullPathName(),
          later.getFullPathName(),
          [later] { later.createDirectory(); },
          true,
          {} },
        { "source emptied",
          {},
          (temp / "out2").getFullPathName(),
          {},
          false,
          "Please choose the folder of your Thorne 1 presets." },
        { "destination emptied",
          in.getFullPathName(),
          {},
          {},
          false,
          "Please choose an empty folder for your Thorne 2 presets." },
    };

    for (const auto& c : cases)
    {
        (temp / "out1").createDirectory();
        (temp / "out2").createDirectory();
        // Made afresh in each round, because one case deletes it and the picker must name an
        // existing folder when it is read.
        gone.createDirectory();
        MainContentComponent panel;
        auto& convert = child<juce::TextButton> (panel, "Convert !");
        for (const auto& [picker, text] :
             { std::pair ("fileChooser1", c.source), std::pair ("fileChooser2", c.destination) })
        {
            auto& chooser = child<juce::FilenameComponent> (panel, picker);
            // No notification is sent, so the rule is applied only by the explicit
            // updateConvertRule calls below, once before the disk changes and once after.
            chooser.setCurrentFile (text.isEmpty() ? juce::File() : juce::File (text), false,
                                    juce::dontSendNotification);
        }
        panel.updateConvertRule();
        // A marker text: a refused press must leave it as it is, since no new batch has started.
        logPane (panel).setText ("the last batch's log");

        if (c.meanwhile)
            c.meanwhile();
        panel.updateConvertRule(); // as the window does when it becomes active
        EXPECT_EQ (convert.isEnabled(), c.enabled) << c.what;

        // Pressed whatever the button shows, as a press that came before the rule was asked again.
        panel.convertAllPresets();
        deliverNotifications();
        auto* box = findErrorBox();
        // True in both good outcomes: no box and no refusal expected, or a box and a refusal
        // expected.
        EXPECT_EQ (box == nullptr, c.refusal.isEmpty()) << c.what;
        if (box != nullptr)
        {
            EXPECT_EQ (box->getDescription(), "error. " + c.refusal) << c.what;
            EXPECT_EQ (logPane (panel).getText(), "the last batch's log") << c.what;
        }
        // Each round needs to start without a box, or the next case would read this one's message.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        deliverNotifications();
    }

    // Nothing was taken from the working folder, and only the folder made later was written into.
    EXPECT_TRUE ((later / "A.preset").existsAsFile());
    // Both were valid destinations, but their cases had a bad source, so the refusal has to come
    // before anything is written.
    EXPECT_EQ ((temp / "out1").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ ((temp / "out2").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

// Walks the focus through the panel with Tab and Shift+Tab, then uses the keys on the stops it
// reaches. The steps build on each other: each press starts from where the last one left the
// focus.
TEST (MainContentComponent, TheKeyboardReachesEveryControlAndPressesConvert)
{
    TemporaryFolder temp;
    writeTestFile (temp / "in/A.preset", thorneOnePresetBytes ({}));
    (temp / "out").createDirectory();
    MainContentComponent panel;
    choose (panel, "fileChooser1", temp / "in");
    choose (panel, "fileChooser2", temp / "out");
    // The panel needs a native window of its own, both to take the keyboard focus and to provide
    // the peer that press sends keys to.
    panel.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    panel.setVisible (true);
    deliverNotifications();

    auto& source = child<juce::FilenameComponent> (panel, "fileChooser1");
    auto& destination = child<juce::FilenameComponent> (panel, "fileChooser2");
    auto& convert = child<juce::TextButton> (panel, "Convert !");
    // May be null while no component has the focus, so the helpers below check for that.
    const auto focused = [] { return juce::Component::getCurrentlyFocusedComponent(); };
    const auto press = [&panel] (const juce::KeyPress& key)
    {
        // Sends the key through the native window's peer, so JUCE routes it to the focused
        // component and handles Tab as it would a real key press.
        panel.getPeer()->handleKeyPress (key);
        deliverNotifications();
    };
    // The focus lands on a part inside a picker, such as its text box, and not on the picker
    // itself, so any component nested in the parent counts.
    const auto isIn = [] (juce::Component& parent, juce::Component* c)
    { return c != nullptr && (c == &parent || parent.isParentOf (c)); };
    const auto isButtonIn = [&isIn] (juce::Component& parent, juce::Component* c)
    { return isIn (parent, c) && dynamic_cast<juce::Button*> (c) != nullptr; };

    // From the source's text: its browse button, the destination's text and browse button, Convert, the
    // log; and back again with Shift+Tab.
    // The window takes the keyboard once the display has given it the focus, which a busy machine
    // may take a moment to do.
    for (int tries = 0; tries < 30 && ! isIn (source, focused()); ++tries)
    {
        source.grabKeyboardFocus();
        deliverNotifications();
    }
    // Every later step starts from this focus, so the test stops here if it was not obtained. The
    // loop above waits for about 3 seconds at most: 30 tries of 100 ms.
    ASSERT_TRUE (isIn (source, focused())) << "the window could not take the keyboard";
    EXPECT_FALSE (isButtonIn (source, focused()));

    // The third argument is the text character, 0 because none goes with the key.
    const juce::KeyPress tab (juce::KeyPress::tabKey),
            backTab (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0);
    press (tab);
    EXPECT_TRUE (isButtonIn (source, focused()));
    press (tab);
    EXPECT_TRUE (isIn (destination, focused()) && ! isButtonIn (destination, focused()));
    press (tab);
    EXPECT_TRUE (isButtonIn (destination, focused()));
    press (tab);
    EXPECT_EQ (focused(), &convert);
    press (tab);
    EXPECT_EQ (focused(), &logPane (panel));
    press (backTab);
    EXPECT_EQ (focused(), &convert);
    press (backTab);
    EXPECT_TRUE (isButtonIn (destination, focused()));

    // Every stop has a name a screen reader reads.
    for (auto* c :
         { (juce::Component*) &source, (juce::Component*) &destination, (juce::Component*) &logPane (panel) })
        EXPECT_TRUE (c->getTitle().isNotEmpty());
    for (auto* picker : { &source, &destination })
    {
        for (auto* c : picker->getChildren())
        {
            if (dynamic_cast<juce::Button*> (c) != nullptr)
            {
                EXPECT_TRUE (c->getTitle().startsWith ("Browse for the ")) << c->getTitle();
            }
        }
    }

    // Space presses the focused Convert.
    press (tab);
    ASSERT_EQ (focused(), &convert);
    press (juce::KeyPress (juce::KeyPress::spaceKey));
    EXPECT_EQ (logPane (panel).getText(), "> converting A.preset\ndone.");
    EXPECT_TRUE ((temp / "out/A.preset").existsAsFile());

    // The log scrolls to its top and its end from the keyboard.
    auto& log = logPane (panel);
    // 200 lines are far more than the pane can show at once, so a page key moves the caret without
    // reaching the other end.
    juce::String lines;
    for (int i = 0; i < 200; ++i)
        lines << "line " << i << "\n";
    log.setText (lines);
    press (tab);
    ASSERT_EQ (focused(), &log);
    // commandModifier is Command on macOS and Ctrl elsewhere, so the same test covers each
    // platform's shortcut.
    press (juce::KeyPress (juce::KeyPress::homeKey, juce::ModifierKeys::commandModifier, 0));
    EXPECT_EQ (log.getCaretPosition(), 0);
    press (juce::KeyPress (juce::KeyPress::pageDownKey));
    EXPECT_GT (log.getCaretPosition(), 0);
    press (juce::KeyPress (juce::KeyPress::endKey, juce::ModifierKeys::commandModifier, 0));
    EXPECT_EQ (log.getCaretPosition(), log.getTotalNumChars());
    press (juce::KeyPress (juce::KeyPress::pageUpKey));
    EXPECT_LT (log.getCaretPosition(), log.getTotalNumChars());

    // Ctrl+A and Ctrl+C copy the whole log.
    juce::SystemClipboard::copyTextToClipboard ({});
    press (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
    press (juce::KeyPress ('c', juce::ModifierKeys::commandModifier, 0));
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), lines);
}

// A folder that cannot be listed must not be taken for an empty one: the file already in it has
// the same name as the preset to convert and would be at risk of being overwritten.
TEST (MainContentComponent, RefusesADestinationItCannotListWithItsOwnText)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows has no POSIX file modes, and Wine run as root ignores them";
#else
    TemporaryFolder temp;
    const auto bytes = thorneOnePresetBytes ({});
    (temp / "in").createDirectory();
    (temp / "in/A.preset").replaceWithData (bytes.data(), bytes.size());
    writeTestFile (temp / "out/A.preset", "the user's own");
    // Lets other users enter the temporary folder, so that the only obstacle is the mode of "out"
    // itself.
    ASSERT_EQ (chmod (temp.get().getFullPathName().toRawUTF8(), 0755), 0);
    // 0333 grants write and search but not read: files could be created or replaced in the folder,
    // yet its entries cannot be listed.
    ASSERT_EQ (chmod ((temp / "out").getFullPathName().toRawUTF8(), 0333), 0);

    MainContentComponent panel;
    choose (panel, "fileChooser1", temp / "in");
    choose (panel, "fileChooser2", temp / "out");
    deliverNotifications();

    {
        // The click is delivered as a message: the batch runs in the loop.
        ScopedUnprivilegedUser nobody;
        // The loop has to run within this scope, because root is not held back by file modes and
        // the listing would succeed.
        child<juce::TextButton> (panel, "Convert !").triggerClick();
        deliverNotifications();
    }
    // Makes the folder readable again once the scope has ended, so that its contents can be
    // checked and cleaned up.
    ASSERT_EQ (chmod ((temp / "out").getFullPathName().toRawUTF8(), 0755), 0);

    // The refusal came before the batch began, so not even a first line was logged.
    EXPECT_EQ (logPane (panel).getText(), "");
    auto* box = findErrorBox();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getDescription(), "error. The destination folder cannot be read.");
    EXPECT_EQ ((temp / "out/A.preset").loadFileAsString(), "the user's own");

    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    deliverNotifications();
#endif
}

TEST (MainContentComponent, TakesItsFoldersFromTheContentFolderItIsGiven)
{
    TemporaryFolder temp;
    const auto content = temp / "Content";
    // The content folder is never created here: the panel works out its paths from the name alone.
    MainContentComponent panel (content);

    EXPECT_EQ (panel.getHalvornFolder(), content);
    EXPECT_EQ (panel.getThorne1clicksDir(), thorne::content::thorne1ClicksDir (content));
    EXPECT_EQ (panel.getThorne2clicksDir(), thorne::content::thorne2ClicksDir (content));
    EXPECT_EQ (child<juce::FilenameComponent> (panel, "fileChooser2").getCurrentFile(),
               thorne::content::thorne2PresetDir (content));
}

TEST (MainContentComponent, WritesWhatTheCommandLineWritesWithTheSameContentFolder)
{
    // One sample where its name says, one that only the search finds, one found nowhere: the panel's
    // clicks folders must be the ones the command line takes from --content-root.
    TemporaryFolder temp;
    const auto content = temp / "Halvorn";
    const auto clicks = thorne::content::thorne1ClicksDir (content);
    writeTestFile (clicks / "Factory/Kick.wav", "kick sample");
    writeTestFile (clicks / "Moved/Snare.wav", "snare sample");

    // All zero except slot 770, so the three presets differ only in the sample each one names.
    std::vector<float> values (784, 0.0f);
    values[770] = 6.0f;
    writeTestFile (temp / "in/Kick.preset", thorneOnePresetBytes (values, "Kick.wav"));
    writeTestFile (temp / "in/Drums/Snare.preset", thorneOnePresetBytes (values, "Snare.wav"));
    writeTestFile (temp / "in/Drums/Lost.preset", thorneOnePresetBytes (values, "User/Lost.wav"));
    (temp / "window").createDirectory();
    (temp / "command line").createDirectory();

    MainContentComponent panel (content);
    choose (panel, "fileChooser1", temp / "in");
    choose (panel, "fileChooser2", temp / "window");
    deliverNotifications();
    child<juce::TextButton> (panel, "Convert !").triggerClick();
    deliverNotifications();

    // The folder names "in" and "command line" are relative and are resolved from the temporary
    // folder. The same content folder goes to both sides, so differing output can only come from
    // how each side uses it.
    const auto run = runConverter (
            temp.get(), { "--content-root", content.getFullPathName().toStdString(), "in", "command line" });

    EXPECT_EQ (treeOf (temp / "window"), treeOf (temp / "command line"));
    // Three presets and the Drums folder make four entries, so the preset whose sample is lost is
    // still written. This also rules out two empty trees passing as equal.
    EXPECT_EQ (treeOf (temp / "window").size(), 4u);
    // The command line ends its last line with a newline, which the pane's text does not have.
    EXPECT_EQ (logPane (panel).getText() + "\n", juce::String (run.out));
    EXPECT_TRUE (logPane (panel).getText().contains (" using : " +
                                                     (clicks / "Moved/Snare.wav").getFullPathName()));
    EXPECT_TRUE (logPane (panel).getText().contains ("ERROR : Could not find file : "));
    // "kick sample" is 11 bytes long, and the encoded data begins with its byte count and a dot.
    EXPECT_TRUE (contentOf (temp / "window/Kick.preset").find ("data=\"11.") != std::string::npos);
}
