#include "panel/MainContentComponent.h"
#include "Contrast.h"
#include "ConverterProcess.h"
#include "PanelTesting.h"
#include "PresetBytes.h"
#include "SystemReasons.h"
#include "TemporaryFolder.h"
#include "files/DestinationTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#if ! JUCE_WINDOWS
#include "UnprivilegedUser.h"

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
/** A content folder whose clicks folder holds Kick.wav where a preset's name says, and Snare.wav where
    only the search finds it. */
juce::File contentWithSamples (const TemporaryFolder& temp)
{
    const auto content = temp / "Halvorn";
    const auto clicks = thorne::content::thorne1ClicksDir (content);
    writeTestFile (clicks / "Factory/Kick.wav", "kick sample");
    writeTestFile (clicks / "Moved/Snare.wav", "snare sample");
    return content;
}

juce::Component* findErrorBox()
{
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* window = juce::TopLevelWindow::getTopLevelWindow (i); window->getName() == "error")
            return window;

    return nullptr;
}
} // namespace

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
    EXPECT_EQ (child<juce::TextButton> (panel, "Convert !").getBounds(),
               juce::Rectangle<int> (250, 130, 100, 50));
    EXPECT_EQ (child<juce::TextButton> (panel, "Convert !").getButtonText(), "Convert !");
    EXPECT_EQ (child<juce::TextButton> (panel, "Check").getBounds(), juce::Rectangle<int> (360, 156, 60, 24));
    EXPECT_EQ (logPane (panel).getBounds(), juce::Rectangle<int> (20, 190, 560, 200));
    EXPECT_TRUE (logPane (panel).isReadOnly());

    // Halves of odd widths go to the even neighbour.
    for (auto [width, buttonX] : { std::pair { 601, 250 }, std::pair { 603, 252 } })
    {
        panel.setSize (width, 400);
        EXPECT_EQ (child<juce::TextButton> (panel, "Convert !").getX(), buttonX) << width;
    }
}

TEST (MainContentComponent, GrowsWithItsSizeAndNothingOverlapsAtItsLeast)
{
    // After a batch into a folder that is then not empty, every control of the panel is shown: the
    // status, the progress, the time, the way to the presets and, in the destination's picker, the
    // new-folder button.
    TemporaryFolder temp;
    writeTestFile (temp / "in/A.preset", thorneOnePresetBytes ({}));
    MainContentComponent panel (contentWithClicks (temp));
    choose (panel, "fileChooser1", temp / "in");
    choose (panel, "fileChooser2", temp / "a folder with a name long enough to fill the box");
    deliverNotifications();
    child<juce::TextButton> (panel, "Convert !").triggerClick();
    deliverNotifications();
    waitForBatch (panel);
    auto& destination = child<juce::FilenameComponent> (panel, "fileChooser2");
    ASSERT_TRUE (child<juce::TextButton> (destination, "New folder").isVisible());
    ASSERT_TRUE (child<juce::TextButton> (panel, "Show the converted presets").isVisible());

    const auto expectApart = [] (juce::Component& parent, const juce::String& where)
    {
        std::vector<juce::Component*> shown;
        for (auto* c : parent.getChildren())
            if (c->isVisible() && c->getName() != "title")
                shown.push_back (c);
        for (size_t i = 0; i < shown.size(); ++i)
        {
            EXPECT_TRUE (parent.getLocalBounds().contains (shown[i]->getBounds()))
                    << where << shown[i]->getName();
            for (auto j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE (shown[i]->getBounds().intersects (shown[j]->getBounds()))
                        << where << ": " << shown[i]->getName() << " and " << shown[j]->getName();
        }
    };

    for (auto [width, height] : { std::pair (600, 400), std::pair (900, 700), std::pair (1600, 1000) })
    {
        panel.setSize (width, height);
        const auto where = juce::String (width) + " x " + juce::String (height);
        expectApart (panel, where);
        for (auto* picker : { "fileChooser1", "fileChooser2" })
            expectApart (child<juce::FilenameComponent> (panel, picker), where + " " + picker);

        // The title's text ends before the content folder's line begins.
        auto& title = child<juce::Label> (panel, "title");
        EXPECT_LT (title.getX() + title.getBorderSize().getLeft() +
                           title.getFont().getStringWidth (title.getText()),
                   child<juce::Label> (panel, "contentFolder").getX())
                << where;

        // The pickers take the width, the log the height.
        EXPECT_EQ (destination.getWidth(), width - 40) << where;
        EXPECT_EQ (logPane (panel).getBounds(), juce::Rectangle<int> (20, 190, width - 40, height - 200))
                << where;
    }

    // An opener that cannot be run or that fails is said, with why, before the summary; so are presets
    // that have gone since. The opener's answer comes from a thread of its own.
    const auto summary = panel.getStatusText();
    const auto folder = destination.getCurrentFile().getFullPathName();
    const auto saidOnShowing = [&]
    {
        const auto before = panel.getStatusText();
        child<juce::TextButton> (panel, "Show the converted presets").triggerClick();
        for (int i = 0; i < 100 && panel.getStatusText() == before; ++i)
            deliverNotifications();
        return panel.getStatusText().upToLastOccurrenceOf (". " + summary, false, false);
    };
#if JUCE_LINUX || JUCE_BSD
    const auto path = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    writeTestFile (temp / "failing/xdg-open", "#!/bin/sh\nexit 4\n");
    ASSERT_TRUE ((temp / "failing/xdg-open").setExecutePermission (true));
    (temp / "none").createDirectory();
    for (const auto& [openers, said] :
         { std::pair (temp / "none", "The file manager could not be started" +
                                             systemReasons::shownAtTheEnd (systemReasons::nothingThere) +
                                             ": " + folder),
           std::pair (temp / "failing",
                      "The file manager reported a failure (its opener ended with status 4): " + folder) })
    {
        setenv ("PATH", openers.getFullPathName().toRawUTF8(), 1);
        EXPECT_EQ (saidOnShowing(), said);
        setenv ("PATH", path.toRawUTF8(), 1);
    }
#endif
    destination.getCurrentFile().deleteRecursively();
    const auto said = saidOnShowing();
    EXPECT_TRUE (said.startsWith ("The file manager could not be started (") &&
                 said.endsWith ("): " + folder))
            << said;
}

TEST (MainContentComponent, StartsAtTheInstalledFoldersAndAppliesTheConvertRuleOnceNotified)
{
    MainContentComponent panel;
    auto& button = child<juce::TextButton> (panel, "Convert !");

    EXPECT_EQ (child<juce::FilenameComponent> (panel, "fileChooser1").getCurrentFile(),
               panel.getDefaultThorne1presetDir());
    EXPECT_EQ (child<juce::FilenameComponent> (panel, "fileChooser2").getCurrentFile().getFullPathName(),
               native (installedContentRoot() + "/Thorne2/presets"));
    EXPECT_TRUE (button.isEnabled());

    deliverNotifications();
    const auto bothExist =
            panel.getDefaultThorne1presetDir().exists() && panel.getDefaultThorne2presetDir().exists();
    EXPECT_EQ (button.isEnabled(), bothExist);

    TemporaryFolder temp;
    writeTestFile (temp / "in/A.preset", thorneOnePresetBytes ({}));
    (temp / "out").createDirectory();
    choose (panel, "fileChooser1", temp / "in");
    choose (panel, "fileChooser2", temp / "out");
    deliverNotifications();
    EXPECT_TRUE (button.isEnabled());

    // An empty text names the working folder, which exists, yet still disables Convert.
    child<juce::FilenameComponent> (panel, "fileChooser2")
            .setCurrentFile ({}, false, juce::sendNotificationAsync);
    deliverNotifications();
    EXPECT_FALSE (button.isEnabled());

    // A new folder in one that exists is made by the press; one in a missing folder cannot be.
    choose (panel, "fileChooser2", temp / "new");
    deliverNotifications();
    EXPECT_TRUE (button.isEnabled());
    choose (panel, "fileChooser2", temp / "missing/new");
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

    MainContentComponent panel (contentWithClicks (temp));
    choose (panel, "fileChooser1", temp / "in");
    choose (panel, "fileChooser2", temp / "out");
    deliverNotifications();

    child<juce::TextButton> (panel, "Convert !").triggerClick();
    deliverNotifications();
    waitForBatch (panel);

    EXPECT_EQ (logPane (panel).getText(), "> converting A.preset\ndone.");
    EXPECT_TRUE ((temp / "out/A.preset").existsAsFile());
    EXPECT_EQ (findErrorBox(), nullptr);
    EXPECT_EQ (panel.getStatusText(),
               "1 preset converted, 0 failed, 0 samples substituted, 0 samples missing");

    // The destination now holds every preset: Convert cannot be pressed again, and says why, while the
    // summary stays until a picker changes.
    auto& convert = child<juce::TextButton> (panel, "Convert !");
    EXPECT_FALSE (convert.isEnabled());
    EXPECT_EQ (convert.getTooltip(), "All presets of this source are converted in " +
                                             (temp / "out").getFullPathName() +
                                             ". Check compares them with the source.");

    // A file that comes into a destination after its check is found by the press, which is refused
    // with the message box, naming the folder; the log of the batch that ran stays.
    const auto second = temp / "out 2";
    second.createDirectory();
    choose (panel, "fileChooser2", second);
    deliverNotifications();
    ASSERT_TRUE (convert.isEnabled());
    EXPECT_EQ (panel.getStatusText(), "");
    writeTestFile (second / "mine.txt", "the user's own");
    // Pressed on the answer given before: the batch refuses it, and the window asks again.
    convert.triggerClick();
    deliverNotifications();
    waitForBatch (panel);
    waitForCheck (panel);

    const auto notEmpty = "The destination folder is not empty: " + second.getFullPathName() +
                          ". Choose an empty one, or make a new folder in it.";
    EXPECT_EQ (logPane (panel).getText(), "> converting A.preset\ndone.");
    auto* box = findErrorBox();
    ASSERT_NE (box, nullptr);
    auto* alert = dynamic_cast<juce::AlertWindow*> (box);
    ASSERT_NE (alert, nullptr);
    ASSERT_EQ (alert->getNumButtons(), 1);
    juce::StringArray buttonTexts;
    for (auto* c : alert->getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (c))
            buttonTexts.add (button->getButtonText());
    EXPECT_EQ (buttonTexts, juce::StringArray ("OK"));
    EXPECT_EQ (alert->getDescription(),
               "error. The destination folder is not empty. Please select an empty one!");
    EXPECT_EQ (panel.getStatusText(), notEmpty);
    EXPECT_FALSE (convert.isEnabled());
    EXPECT_EQ ((second / "mine.txt").loadFileAsString(), "the user's own");

    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    deliverNotifications();
}

TEST (MainContentComponent, EnablesConvertOnlyForTwoFoldersAndSaysWhichIsMissing)
{
    // Each case: what the pickers name, what happens on disk after they are read, whether Convert is
    // enabled once the rule is asked again, and what the window says beside it and a press then says
    // in its box (nothing: it converts).
    TemporaryFolder temp;
    writeTestFile (temp / "in/A.preset", thorneOnePresetBytes ({}));
    writeTestFile (temp / "a file", "");
    const auto in = temp / "in", file = temp / "a file", later = temp / "made later", gone = temp / "gone";
    const auto made = temp / "made by the press", spaced = temp / "in ", noPresets = temp / "no presets";
    writeTestFile (noPresets / "Bad.preset", "not a preset");
    writeTestFile (noPresets / "Sub/readme.txt", "");
    const struct
    {
        const char* what;
        juce::String source, destination;
        std::function<void()> meanwhile;
        bool enabled;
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
        { "destination's folder removed after picking", in.getFullPathName(),
          (gone / "new").getFullPathName(), [gone] { gone.deleteRecursively(); }, false,
          "The folder to make the destination in does not exist: " + gone.getFullPathName() },
        { "destination made after start-up",
          in.getFullPathName(),
          later.getFullPathName(),
          [later] { later.createDirectory(); },
          true,
          {} },
        { "destination new in a folder that exists",
          in.getFullPathName(),
          made.getFullPathName(),
          {},
          true,
          {} },
        { "source with a trailing space that is not there",
          spaced.getFullPathName(),
          (temp / "out1").getFullPathName(),
          {},
          false,
          "The source folder does not exist: \"" + spaced.getFullPathName() + "\"" },
        { "source without a Thorne 1 preset",
          noPresets.getFullPathName(),
          (temp / "out1").getFullPathName(),
          {},
          false,
          "The source folder holds no Thorne 1 preset: " + noPresets.getFullPathName() },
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
#if JUCE_WINDOWS
        // Windows drops a name's trailing spaces, so "in " is the folder "in" there.
        if (c.source == spaced.getFullPathName())
            continue;
#endif

        (temp / "out1").createDirectory();
        (temp / "out2").createDirectory();
        gone.createDirectory();
        MainContentComponent panel (contentWithClicks (temp));
        auto& convert = child<juce::TextButton> (panel, "Convert !");
        for (const auto& [picker, text] :
             { std::pair ("fileChooser1", c.source), std::pair ("fileChooser2", c.destination) })
        {
            auto& chooser = child<juce::FilenameComponent> (panel, picker);
            chooser.setCurrentFile (text.isEmpty() ? juce::File() : juce::File (text), false,
                                    juce::dontSendNotification);
        }
        panel.updateConvertRule();
        waitForCheck (panel);
        logPane (panel).setText ("the last batch's log");

        if (c.meanwhile)
            c.meanwhile();
        panel.updateConvertRule(); // as the window does when it becomes active
        waitForCheck (panel);
        // A destination still to be made is said to be made by Convert.
        const auto said = c.destination == made.getFullPathName()
                                  ? "The destination folder does not exist yet; Convert makes it: " +
                                            made.getFullPathName()
                                  : c.refusal;
        EXPECT_EQ (convert.isEnabled(), c.enabled) << c.what;
        EXPECT_EQ (panel.getStatusText(), said) << c.what;
        EXPECT_EQ (convert.getTooltip(), said) << c.what;

        // Pressed whatever the button shows, as a press that came before the rule was asked again.
        panel.convertAllPresets();
        waitForBatch (panel);
        auto* box = findErrorBox();
        EXPECT_EQ (box == nullptr, c.refusal.isEmpty()) << c.what;
        if (box != nullptr)
        {
            EXPECT_EQ (box->getDescription(), "error. " + c.refusal) << c.what;
            EXPECT_EQ (logPane (panel).getText(), "the last batch's log") << c.what;
        }
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        deliverNotifications();
    }

    // Nothing was taken from the working folder; only the folder made later and the one the press made
    // were written into, and the press made that last folder alone.
    EXPECT_TRUE ((later / "A.preset").existsAsFile());
    EXPECT_TRUE ((made / "A.preset").existsAsFile());
    EXPECT_FALSE ((gone / "new").exists());
    EXPECT_EQ ((temp / "out1").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ ((temp / "out2").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST (MainContentComponent, TheKeyboardReachesEveryControlAndPressesConvert)
{
    TemporaryFolder temp;
    writeTestFile (temp / "in/A.preset", thorneOnePresetBytes ({}));
    (temp / "out").createDirectory();
    MainContentComponent panel (contentWithClicks (temp));
    choose (panel, "fileChooser1", temp / "in");
    choose (panel, "fileChooser2", temp / "out");
    panel.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    panel.setVisible (true);
    deliverNotifications();

    auto& source = child<juce::FilenameComponent> (panel, "fileChooser1");
    auto& destination = child<juce::FilenameComponent> (panel, "fileChooser2");
    auto& convert = child<juce::TextButton> (panel, "Convert !");
    const auto focused = [] { return juce::Component::getCurrentlyFocusedComponent(); };
    const auto press = [&panel] (const juce::KeyPress& key)
    {
        panel.getPeer()->handleKeyPress (key);
        deliverNotifications();
    };
    const auto isIn = [] (juce::Component& parent, juce::Component* c)
    { return c != nullptr && (c == &parent || parent.isParentOf (c)); };
    const auto isButtonIn = [&isIn] (juce::Component& parent, juce::Component* c)
    { return isIn (parent, c) && dynamic_cast<juce::Button*> (c) != nullptr; };

    // From the source's text: its browse button, the destination's text and browse button, Convert,
    // Check, the log; and back again with Shift+Tab.
    // The window takes the keyboard once the display has given it the focus, which a busy machine
    // may take a moment to do.
    for (int tries = 0; tries < 30 && ! isIn (source, focused()); ++tries)
    {
        source.grabKeyboardFocus();
        deliverNotifications();
    }
    ASSERT_TRUE (isIn (source, focused())) << "the window could not take the keyboard";
    EXPECT_FALSE (isButtonIn (source, focused()));

    const juce::KeyPress tab (juce::KeyPress::tabKey),
            backTab (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0);
    press (tab);
    EXPECT_TRUE (isButtonIn (source, focused()));
    press (tab);
    EXPECT_TRUE (isIn (destination, focused()) && ! isButtonIn (destination, focused()));
    press (tab);
    EXPECT_TRUE (isButtonIn (destination, focused()));
    auto& check = child<juce::TextButton> (panel, "Check");
    press (tab);
    EXPECT_EQ (focused(), &convert);
    press (tab);
    EXPECT_EQ (focused(), &check);
    press (tab);
    EXPECT_EQ (focused(), &logPane (panel));
    press (backTab);
    EXPECT_EQ (focused(), &check);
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
            if (dynamic_cast<juce::Button*> (c) != nullptr && c->getName() != "New folder")
            {
                EXPECT_TRUE (c->getTitle().startsWith ("Browse for the ")) << c->getTitle();
            }
        }
    }

    // Space presses the focused Convert.
    press (tab);
    ASSERT_EQ (focused(), &convert);
    press (juce::KeyPress (juce::KeyPress::spaceKey));
    waitForBatch (panel);
    EXPECT_EQ (logPane (panel).getText(), "> converting A.preset\ndone.");
    EXPECT_TRUE ((temp / "out/A.preset").existsAsFile());

    // Convert cannot be pressed again into the destination it filled; the keyboard goes on to what
    // there is to do next.
    EXPECT_FALSE (convert.isEnabled());
    EXPECT_EQ (focused(), &child<juce::TextButton> (panel, "Show the converted presets"));

    // The log scrolls to its top and its end from the keyboard.
    auto& log = logPane (panel);
    juce::String lines;
    for (int i = 0; i < 200; ++i)
        lines << "line " << i << "\n";
    log.setText (lines);
    press (tab);
    ASSERT_EQ (focused(), &log);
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

TEST (MainContentComponent, KeepsConvertFromADestinationTheBatchWouldRefuseOrRegret)
{
    // Each case: the destination (and what it holds), whether the check must run as a user the folder's
    // mode refuses, and what the window says beside Convert, in its tooltip and in the box of a press
    // that came before the check. Nothing is written anywhere, least of all into the source.
    TemporaryFolder temp;
    const auto in = temp / "in", full = temp / "full", locked = temp / "locked",
               readOnly = temp / "read-only";
    writeTestFile (in / "Kicks/A.preset", thorneOnePresetBytes ({}));
    writeTestFile (full / "mine.txt", "the user's own");
    writeTestFile (temp / "outer/.library/in/B.preset", thorneOnePresetBytes ({}));
    const auto inside = in / "Kicks/newout", insideExisting = in / "Kicks";
#if ! JUCE_WINDOWS
    // What a batch of the source writes, but for a link to the preset itself where its document goes.
    const auto linked = temp / "linked";
    (linked / "Kicks").createDirectory();
    ASSERT_EQ (symlink ((in / "Kicks/A.preset").getFullPathName().toRawUTF8(),
                        (linked / "Kicks/A.preset").getFullPathName().toRawUTF8()),
               0);
    locked.createDirectory();
    readOnly.createDirectory();
    ASSERT_EQ (chmod (temp.get().getFullPathName().toRawUTF8(), 0755), 0);
    ASSERT_EQ (chmod (locked.getFullPathName().toRawUTF8(), 0333), 0);
    ASSERT_EQ (chmod (readOnly.getFullPathName().toRawUTF8(), 0555), 0);
    const auto denied = systemReasons::shownAtTheEnd (systemReasons::permissionDenied);
#endif
    const struct
    {
        const char* what;
        juce::File source, destination;
        bool asAnotherUser;
        juce::String refusal;
        bool offersNewFolder;
    } cases[] = {
        { "not empty", in, full, false,
          "The destination folder is not empty: " + full.getFullPathName() +
                  ". Choose an empty one, or make a new folder in it.",
          true },
        { "a new folder inside the source", in, inside, false,
          "The destination folder is inside the source folder: " + inside.getFullPathName(), false },
        { "a folder of the source", in, insideExisting, false,
          "The destination folder is inside the source folder: " + insideExisting.getFullPathName(), false },
        { "the source itself", in, in, false,
          "The destination folder is inside the source folder: " + in.getFullPathName(), false },
        { "the source inside it, below a hidden folder", temp / "outer/.library/in", temp / "outer", false,
          "The source folder is inside the destination folder: " +
                  (temp / "outer/.library/in").getFullPathName(),
          false },
#if ! JUCE_WINDOWS
        { "a link at a document's place", in, linked, false,
          "The destination folder holds something that is not a regular file where a document goes: " +
                  (linked / "Kicks/A.preset").getFullPathName() +
                  ". Choose an empty one, or make a new folder in it.",
          true },
        { "unreadable", in, locked, true,
          "The destination folder cannot be read" + denied + ": " + locked.getFullPathName(), false },
        { "read-only", in, readOnly, true,
          "The destination folder cannot be written to" + denied + ": " + readOnly.getFullPathName(), false },
        { "a new folder in a read-only one", in, readOnly / "new", true,
          "The folder to make the destination in cannot be written to" + denied + ": " +
                  readOnly.getFullPathName(),
          false },
#endif
    };

    const auto content = contentWithClicks (temp);
    const auto before = treeOf (temp.get());
    for (const auto& c : cases)
    {
        MainContentComponent panel (content);
        auto& convert = child<juce::TextButton> (panel, "Convert !");
        auto& destination = child<juce::FilenameComponent> (panel, "fileChooser2");
        {
#if ! JUCE_WINDOWS
            std::optional<ScopedUnprivilegedUser> nobody;
            if (c.asAnotherUser)
                nobody.emplace();
#endif
            choose (panel, "fileChooser1", c.source);
            choose (panel, "fileChooser2", c.destination);
            deliverNotifications();
            EXPECT_FALSE (convert.isEnabled()) << c.what;
            EXPECT_EQ (panel.getStatusText(), c.refusal) << c.what;
            EXPECT_EQ (convert.getTooltip(), c.refusal) << c.what;
            EXPECT_EQ (child<juce::TextButton> (destination, "New folder").isVisible(), c.offersNewFolder)
                    << c.what;

            panel.convertAllPresets();
            waitForBatch (panel);
        }
        auto* box = findErrorBox();
        ASSERT_NE (box, nullptr) << c.what;
        EXPECT_EQ (box->getDescription(), "error. " + c.refusal) << c.what;
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        deliverNotifications();
    }
    EXPECT_EQ (treeOf (temp.get()), before);
#if ! JUCE_WINDOWS
    ASSERT_EQ (chmod (locked.getFullPathName().toRawUTF8(), 0755), 0);
    ASSERT_EQ (chmod (readOnly.getFullPathName().toRawUTF8(), 0755), 0);
#endif
}

TEST (MainContentComponent, MakesANewFolderInADestinationThatIsNotEmptyAndConvertsIntoIt)
{
    TemporaryFolder temp;
    writeTestFile (temp / "in/Kicks/A.preset", thorneOnePresetBytes ({}));
    writeTestFile (temp / "out/mine.txt", "the user's own");
    (temp / "out/Thorne 2 presets").createDirectory();
    const auto source = treeOf (temp / "in");

    MainContentComponent panel (contentWithClicks (temp));
    auto& convert = child<juce::TextButton> (panel, "Convert !");
    auto& destination = child<juce::FilenameComponent> (panel, "fileChooser2");
    choose (panel, "fileChooser1", temp / "in");
    choose (panel, "fileChooser2", temp / "out");
    deliverNotifications();
    auto& newFolder = child<juce::TextButton> (destination, "New folder");
    ASSERT_TRUE (newFolder.isVisible());
    EXPECT_FALSE (convert.isEnabled());

    // The first free name; the folder is made at once, empty, and the button goes with the fullness.
    newFolder.triggerClick();
    deliverNotifications();
    const auto made = temp / "out/Thorne 2 presets 2";
    EXPECT_EQ (destination.getCurrentFile(), made);
    EXPECT_TRUE (made.isDirectory());
    EXPECT_EQ (made.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_FALSE (newFolder.isVisible());
    EXPECT_TRUE (convert.isEnabled());
    EXPECT_EQ (panel.getStatusText(), "");

    // Convert fills it, and the window offers to show what it wrote until a picker changes.
    auto& show = child<juce::TextButton> (panel, "Show the converted presets");
    EXPECT_FALSE (show.isVisible());
    convert.triggerClick();
    deliverNotifications();
    waitForBatch (panel);
    EXPECT_TRUE ((made / "Kicks/A.preset").existsAsFile());
    EXPECT_EQ (treeOf (temp / "in"), source);
    EXPECT_EQ ((temp / "out/mine.txt").loadFileAsString(), "the user's own");
    EXPECT_TRUE (show.isVisible());
    EXPECT_EQ (panel.getStatusText(),
               "1 preset converted, 0 failed, 0 samples substituted, 0 samples missing");

    choose (panel, "fileChooser1", temp / "in/Kicks");
    deliverNotifications();
    EXPECT_FALSE (show.isVisible());
    EXPECT_EQ (panel.getStatusText(), "The destination folder is not empty: " + made.getFullPathName() +
                                              ". Choose an empty one, or make a new folder in it.");
}

TEST (MainContentComponent, StartsAtTheFoldersItRemembersWhileTheyExist)
{
    TemporaryFolder temp;
    const auto settingsFile = temp / "settings/ThornePresetConverter.settings";
    const auto content = temp / "Content", other = temp / "Other content";
    thorne::content::thorne2PresetDir (content).createDirectory();
    thorne::content::thorne2PresetDir (other).createDirectory();
    (temp / "mine").createDirectory();
    juce::PropertiesFile::Options options;
    options.millisecondsBeforeSaving = 0;

    // Nothing remembered yet: the defaults, and a picker left at its default writes nothing.
    {
        juce::PropertiesFile settings (settingsFile, options);
        MainContentComponent panel (content);
        panel.rememberFoldersIn (settings, true);
        deliverNotifications();
        EXPECT_EQ (child<juce::FilenameComponent> (panel, "fileChooser2").getCurrentFile(),
                   thorne::content::thorne2PresetDir (content));
        EXPECT_FALSE (settingsFile.exists());

        choose (panel, "fileChooser1", temp / "mine");
        choose (panel, "fileChooser2", temp / "gone later");
        deliverNotifications();
    }

    // After a restart: the source chosen; the destination gone since falls back to the default.
    (temp / "gone later").createDirectory();
    (temp / "gone later").deleteRecursively();
    {
        juce::PropertiesFile settings (settingsFile, options);
        MainContentComponent panel (content);
        panel.rememberFoldersIn (settings, true);
        deliverNotifications();
        EXPECT_EQ (child<juce::FilenameComponent> (panel, "fileChooser1").getCurrentFile(), temp / "mine");
        EXPECT_EQ (child<juce::FilenameComponent> (panel, "fileChooser2").getCurrentFile(),
                   thorne::content::thorne2PresetDir (content));

        // Back at its default, the source is forgotten.
        choose (panel, "fileChooser1", panel.getDefaultThorne1presetDir());
        deliverNotifications();
    }
    {
        juce::PropertiesFile settings (settingsFile, options);
        EXPECT_FALSE (settings.containsKey ("sourceFolder"));

        // A remembered content folder is taken only when the command line names none.
        settings.setValue ("contentFolder", other.getFullPathName());
        for (auto withContentFolder : { true, false })
        {
            MainContentComponent panel (content);
            panel.rememberFoldersIn (settings, withContentFolder);
            deliverNotifications();
            EXPECT_EQ (panel.getHalvornFolder(), withContentFolder ? other : content);
            EXPECT_EQ (child<juce::FilenameComponent> (panel, "fileChooser2").getCurrentFile(),
                       thorne::content::thorne2PresetDir (panel.getHalvornFolder()));
        }
    }
}

TEST (MainContentComponent, AFolderDroppedOntoABoxFillsItAndAnythingElseIsIgnoredWithTheReason)
{
    TemporaryFolder temp;
    writeTestFile (temp / "in/A.preset", thorneOnePresetBytes ({}));
    writeTestFile (temp / "other/B.preset", thorneOnePresetBytes ({}));
    writeTestFile (temp / "A.preset", thorneOnePresetBytes ({}));
    (temp / "out").createDirectory();
    const struct
    {
        const char* what;
        juce::StringArray dropped;
        juce::File sourceAfter;
        juce::String status;
    } cases[] = {
        { "a folder", { (temp / "other").getFullPathName() }, temp / "other", "" },
        { "a file",
          { (temp / "A.preset").getFullPathName() },
          temp / "in",
          "Only a folder can be dropped onto a box, not the file " + (temp / "A.preset").getFullPathName() },
        { "two folders",
          { (temp / "other").getFullPathName(), (temp / "in").getFullPathName() },
          temp / "in",
          "2 items were dropped; drop one folder onto a box." },
    };

    for (const auto& c : cases)
    {
        MainContentComponent panel (contentWithClicks (temp));
        auto& source = child<juce::FilenameComponent> (panel, "fileChooser1");
        choose (panel, "fileChooser1", temp / "in");
        choose (panel, "fileChooser2", temp / "out");
        deliverNotifications();

        ASSERT_TRUE (source.isInterestedInFileDrag (c.dropped)) << c.what;
        source.filesDropped (c.dropped, 10, 10);
        deliverNotifications();
        EXPECT_EQ (source.getCurrentFile(), c.sourceAfter) << c.what;
        EXPECT_EQ (panel.getStatusText(), c.status) << c.what;
    }
}

TEST (MainContentComponent, TakesItsFoldersFromTheContentFolderItIsGiven)
{
    TemporaryFolder temp;
    const auto content = temp / "Content";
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
    const auto content = contentWithSamples (temp);
    const auto clicks = thorne::content::thorne1ClicksDir (content);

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
    waitForBatch (panel);

    const auto run = runConverter (
            temp.get(), { "--content-root", content.getFullPathName().toStdString(), "in", "command line" });

    EXPECT_EQ (treeOf (temp / "window"), treeOf (temp / "command line"));
    EXPECT_EQ (treeOf (temp / "window").size(), 4u);
    EXPECT_EQ (logPane (panel).getText() + "\n", juce::String (run.out));
    EXPECT_TRUE (logPane (panel).getText().contains (" using : " +
                                                     (clicks / "Moved/Snare.wav").getFullPathName()));
    EXPECT_TRUE (logPane (panel).getText().contains ("ERROR : Could not find file : "));
    EXPECT_TRUE (contentOf (temp / "window/Kick.preset").find ("data=\"11.") != std::string::npos);
}

namespace
{
/** The panel in a window of its own on the display, for keys and clicks that go through the system. */
struct PanelInWindow
{
    explicit PanelInWindow (const juce::File& content)
        : panel (content)
    {
        panel.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        panel.setVisible (true);
    }

    void press (const juce::KeyPress& key)
    {
        panel.getPeer()->handleKeyPress (key);
        deliverNotifications();
    }

    /** Chooses the folders and presses Convert, or the button named. */
    void startBatch (const juce::File& source, const juce::File& destination,
                     const juce::String& button = "Convert !")
    {
        choose (panel, "fileChooser1", source);
        choose (panel, "fileChooser2", destination);

        // The pane loads its font with its first text, which takes a sanitized build long enough for
        // a batch of small presets to end meanwhile.
        logPane (panel).setText ("the last batch's log");
        deliverNotifications();
        child<juce::TextButton> (panel, button).triggerClick();
    }

    MainContentComponent panel;
};

/** A library of many small presets in a few folders: enough that a batch is still running when the
    first of its lines reach the pane. */
void writeLibrary (const juce::File& folder, int presets)
{
    const auto bytes = thorneOnePresetBytes ({});
    for (int i = 0; i < presets; ++i)
        writeTestFile (folder / ("Bank " + juce::String (i % 30) + "/P" + juce::String (i) + ".preset"),
                       bytes);
}

int countOf (const juce::String& text, const juce::String& part)
{
    int count = 0;
    for (auto at = text.indexOf (part); at >= 0; at = text.indexOf (at + 1, part))
        ++count;
    return count;
}

/** Runs the message loop until the batch has logged its first presets, and is still running; false
    when it ended first. */
bool waitUntilMidBatch (MainContentComponent& panel)
{
    for (int i = 0; i < 1000 && ! panel.isConverting(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    for (int i = 0; i < 5000 && panel.isConverting(); ++i)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

        if (const auto text = logPane (panel).getText();
            panel.isConverting() && text.startsWith ("> converting ") && ! text.contains ("done."))
            return true;
    }

    return false;
}

/** The documents below the folder; each must be a whole Thorne 2 document. */
int completeDocumentsIn (const juce::File& folder)
{
    int documents = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (
                 folder, true, "*", juce::File::findFiles | juce::File::ignoreHiddenFiles))
    {
        const auto xml = juce::parseXML (entry.getFile());
        EXPECT_TRUE (xml != nullptr && xml->hasTagName ("thorne2")) << entry.getFile().getFullPathName();
        ++documents;
    }
    return documents;
}
} // namespace

TEST (MainContentComponent, ShowsTheLogAsItComesAndStopsAsTheCommandLineDoes)
{
    // Each case: how the batch is ended, if at all. Stopped, it finishes the documents in hand, logs
    // each of them and no "done.", and says how far it got beside Convert.
    TemporaryFolder temp;
    constexpr int presets = 3000;
    writeLibrary (temp / "in", presets);
    const auto content = contentWithClicks (temp);
    int closed = 0;
    const struct
    {
        const char* how;
        std::function<void (PanelInWindow&)> stop;
    } cases[] = {
        { "Stop", [] (PanelInWindow& w) { child<juce::TextButton> (w.panel, "Convert !").triggerClick(); } },
        { "Escape", [] (PanelInWindow& w) { w.press (juce::KeyPress (juce::KeyPress::escapeKey)); } },
        { "closing the window",
          [&closed] (PanelInWindow& w) { w.panel.stopConverting ([&closed] { ++closed; }); } },
        { "nothing", {} },
    };

    for (const auto& c : cases)
    {
        const auto out = temp / ("out " + juce::String (c.how));
        PanelInWindow window (content);
        auto& panel = window.panel;
        auto& convert = child<juce::TextButton> (panel, "Convert !");
        window.startBatch (temp / "in", out);

        // The pane fills while the batch runs, which shows it can be stopped and its folders not changed.
        ASSERT_TRUE (waitUntilMidBatch (panel)) << c.how;
        EXPECT_EQ (convert.getButtonText(), "Stop") << c.how;
        EXPECT_EQ (convert.getBounds(), juce::Rectangle<int> (250, 130, 100, 50)) << c.how;
        EXPECT_FALSE (child<juce::TextButton> (panel, "Check").isEnabled()) << c.how;
        EXPECT_FALSE (child<juce::FilenameComponent> (panel, "fileChooser1").isEnabled()) << c.how;
        EXPECT_FALSE (child<juce::FilenameComponent> (panel, "fileChooser2").isEnabled()) << c.how;

        if (c.stop)
            c.stop (window);
        waitForBatch (panel);

        const auto log = logPane (panel).getText();
        const auto logged = countOf (log, "> converting ");
        // A stopped batch's destination is one Convert continues.
        EXPECT_EQ (convert.getButtonText(), c.stop ? "Continue" : "Convert !") << c.how;
        EXPECT_TRUE (child<juce::FilenameComponent> (panel, "fileChooser1").isEnabled()) << c.how;
        EXPECT_EQ (completeDocumentsIn (out), logged) << c.how;
        // Nothing half written stays behind, not even a hidden temporary file.
        EXPECT_EQ ((int) std::distance (juce::RangedDirectoryIterator (out, true, "*", juce::File::findFiles),
                                        juce::RangedDirectoryIterator()),
                   logged)
                << c.how;

        if (c.stop)
        {
            EXPECT_FALSE (log.contains ("done.")) << c.how;
            EXPECT_LT (logged, presets) << c.how;
            EXPECT_TRUE (panel.getStatusText().startsWith ("Stopped after " + juce::String (logged) + " "))
                    << panel.getStatusText();
            EXPECT_TRUE (panel.getStatusText().endsWith (
                    juce::String (logged) + " presets converted, 0 failed, 0 samples substituted, "
                                            "0 samples missing"))
                    << panel.getStatusText();
        }
        else
        {
            EXPECT_TRUE (log.endsWith ("\ndone.")) << c.how;
            EXPECT_EQ (logged, presets);
            EXPECT_EQ (panel.getStatusText(),
                       "3000 presets converted, 0 failed, 0 samples substituted, 0 samples missing");
        }
    }

    // The window closes once the stopped batch has synced what it wrote, and only then.
    EXPECT_EQ (closed, 1);
}

TEST (MainContentComponent, ContinuesABatchItStoppedWritingOnlyWhatWasMissing)
{
    TemporaryFolder temp;
    writeLibrary (temp / "in", 3000);
    const auto content = contentWithClicks (temp);
    const auto out = temp / "out";
    PanelInWindow window (content);
    auto& panel = window.panel;
    auto& convert = child<juce::TextButton> (panel, "Convert !");
    window.startBatch (temp / "in", out);
    ASSERT_TRUE (waitUntilMidBatch (panel));
    convert.triggerClick();
    waitForBatch (panel);

    // Each document there is marked by a time no write of this day gives.
    const juce::Time marked (2001, 0, 1, 0, 0);
    juce::StringArray there;
    for (const auto& entry : juce::RangedDirectoryIterator (out, true, "*", juce::File::findFiles))
    {
        there.add (entry.getFile().getRelativePathFrom (out));
        ASSERT_TRUE (entry.getFile().setLastModificationTime (marked));
    }
    ASSERT_GT (there.size(), 0);
    ASSERT_LT (there.size(), 3000);

    // One file of the user's in it, and it is a destination that is not empty; without, the window
    // says before the press that Convert continues the batch.
    const auto busy = temp / "busy";
    ASSERT_TRUE (out.copyDirectoryTo (busy));
    writeTestFile (busy / "Bank 1/notes.txt", "mine");
    choose (panel, "fileChooser2", busy);
    deliverNotifications();
    EXPECT_FALSE (convert.isEnabled());
    EXPECT_EQ (convert.getButtonText(), "Convert !");
    EXPECT_EQ (panel.getStatusText(), "The destination folder is not empty: " + busy.getFullPathName() +
                                              ". Choose an empty one, or make a new folder in it.");

    choose (panel, "fileChooser2", out);
    deliverNotifications();
    EXPECT_TRUE (convert.isEnabled());
    EXPECT_EQ (convert.getButtonText(), "Continue");
    EXPECT_EQ (panel.getStatusText(),
               "The destination holds a stopped batch of this source: Convert continues it.");
    EXPECT_EQ (convert.getTooltip(), panel.getStatusText());

    convert.triggerClick();
    deliverNotifications();
    waitForBatch (panel);

    const auto log = logPane (panel).getText();
    const auto whole = runConverter (
            temp.get(), { "--content-root", content.getFullPathName().toStdString(), "in", "whole" });
    EXPECT_TRUE (treeOf (out) == treeOf (temp / "whole"));
    EXPECT_TRUE (log.endsWith ("\ndone.")) << log.getLastCharacters (200);
    EXPECT_EQ (countOf (log, "> already converted "), there.size());
    EXPECT_EQ (countOf (log, "> converting "), 3000 - there.size());

    for (const auto& path : there)
    {
        EXPECT_EQ ((out / path).getLastModificationTime(), marked) << path;
        EXPECT_TRUE (log.contains ("> already converted " + path + "\n")) << path;
    }

    EXPECT_EQ (panel.getStatusText(),
               juce::String (3000 - there.size()) +
                       " presets converted, 0 failed, 0 samples substituted, 0 samples "
                       "missing, " +
                       juce::String (there.size()) + " already converted");

    // Filled, it is refused as any full destination is: a second press would only replace the log.
    EXPECT_FALSE (convert.isEnabled());
    EXPECT_EQ (convert.getButtonText(), "Convert !");
}

TEST (MainContentComponent, SaysBeforeAndAtThePressThatAnotherBatchHoldsTheDestination)
{
    // Each case: what holds the destination, how it lets go, and what the window then says. While it is
    // held the window says so beside Convert and in the box of a press, and offers no new folder in it,
    // which would be one more entry in the other batch's destination.
    TemporaryFolder temp;
    writeLibrary (temp / "in", 3000);
    const auto content = contentWithClicks (temp);
    std::unique_ptr<thorne::DestinationTree> inThisProcess;
#if ! JUCE_WINDOWS
    std::unique_ptr<ConverterProcess> commandLine;
#endif
    const struct
    {
        const char* what;
        std::function<void (const juce::File&)> hold, letGo;
        juce::String afterwards;
    } cases[] = {
#if ! JUCE_WINDOWS
        // Stopped once its first document is there, and killed, which leaves a stopped batch.
        { "a command-line batch",
          [&] (const juce::File& out)
          {
              commandLine = std::make_unique<ConverterProcess> (
                      temp.get(),
                      std::vector<std::string> { "--content-root", content.getFullPathName().toStdString(),
                                                 "in", out.getFullPathName().toStdString() });
              for (int i = 0;
                   i < 20000 && out.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0; ++i)
                  juce::Thread::sleep (1);
              commandLine->signal (SIGSTOP);
          },
          [&] (const juce::File&) { commandLine->kill(); },
          "The destination holds a stopped batch of this source: Convert continues it." },
#endif
        { "a batch of this process",
          [&] (const juce::File& out)
          {
              inThisProcess = std::make_unique<thorne::DestinationTree> (out);
              ASSERT_TRUE (inThisProcess->holdForBatch());
          },
          [&] (const juce::File&) { inThisProcess.reset(); }, "" },
    };

    for (const auto& c : cases)
    {
        const auto out = temp / ("out " + juce::String (c.what));
        out.createDirectory();
        c.hold (out);

        MainContentComponent panel (content);
        auto& convert = child<juce::TextButton> (panel, "Convert !");
        choose (panel, "fileChooser1", temp / "in");
        choose (panel, "fileChooser2", out);
        deliverNotifications();
        const auto held = "Another batch is converting into the destination folder: " + out.getFullPathName();
        EXPECT_FALSE (convert.isEnabled()) << c.what;
        EXPECT_EQ (panel.getStatusText(), held) << c.what;
        EXPECT_EQ (convert.getTooltip(), held) << c.what;
        EXPECT_FALSE (
                child<juce::TextButton> (child<juce::FilenameComponent> (panel, "fileChooser2"), "New folder")
                        .isVisible())
                << c.what;

        panel.convertAllPresets();
        waitForBatch (panel);
        auto* box = findErrorBox();
        ASSERT_NE (box, nullptr) << c.what;
        EXPECT_EQ (box->getDescription(), "error. " + held) << c.what;
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        deliverNotifications();

        c.letGo (out);
        panel.updateConvertRule();
        waitForCheck (panel);
        EXPECT_EQ (panel.getStatusText(), c.afterwards) << c.what;
        EXPECT_TRUE (convert.isEnabled()) << c.what;
    }
}

TEST (MainContentComponent, OffersNoContinueWhenWhatIsLeftWouldNotConvert)
{
    // Each case: what the source holds beside a preset, and what the window says of the destination
    // a batch went through it into. Nothing is left that continuing would convert: Convert is not
    // Continue, and a press would only replace the log.
    TemporaryFolder temp;
    const auto content = contentWithClicks (temp);
    const struct
    {
        const char* what;
        std::function<void (const juce::File&)> add;
        juce::String left;
    } cases[] = {
        { "nothing", [] (const juce::File&) {}, "" },
        { "two files that are no presets",
          [] (const juce::File& in)
          {
              writeTestFile (in / "Bad.preset", "not a preset");
              writeTestFile (in / "Bank/Short.preset", "PHXF");
          },
          "; 2 files are not Thorne 1 presets" },
#if ! JUCE_WINDOWS
        { "one that is no preset and one that cannot be read",
          [] (const juce::File& in)
          {
              writeTestFile (in / "Bad.preset", "not a preset");
              ASSERT_EQ (mkfifo ((in / "Pipe.preset").getFullPathName().toRawUTF8(), 0600), 0);
          },
          "; 1 file is not a Thorne 1 preset, 1 file cannot be read" },
#endif
    };

    for (const auto& c : cases)
    {
        const auto in = temp / c.what / "in", out = temp / c.what / "out";
        writeTestFile (in / "Bank/A.preset", thorneOnePresetBytes ({}));
        c.add (in);
        MainContentComponent panel (content);
        choose (panel, "fileChooser1", in);
        choose (panel, "fileChooser2", out);
        deliverNotifications();
        auto& convert = child<juce::TextButton> (panel, "Convert !");
        convert.triggerClick();
        deliverNotifications();
        waitForBatch (panel);
        ASSERT_TRUE (logPane (panel).getText().endsWith ("\ndone.")) << c.what;

        // Chosen again, as after a restart: the destination is one the batch went through.
        choose (panel, "fileChooser2", temp.get());
        deliverNotifications();
        choose (panel, "fileChooser2", out);
        deliverNotifications();
        const auto words = (c.left.isEmpty() ? "All presets of this source are converted in "
                                             : "All presets of this source that can be converted are in ") +
                           out.getFullPathName() + c.left + ". Check compares them with the source.";
        EXPECT_FALSE (convert.isEnabled()) << c.what;
        EXPECT_EQ (convert.getButtonText(), "Convert !") << c.what;
        EXPECT_EQ (panel.getStatusText(), words) << c.what;
        EXPECT_EQ (convert.getTooltip(), words) << c.what;
        EXPECT_TRUE (
                child<juce::TextButton> (child<juce::FilenameComponent> (panel, "fileChooser2"), "New folder")
                        .isVisible())
                << c.what;
    }
}

TEST (MainContentComponent, CheckShowsWhatConvertWouldWriteAndWritesNothing)
{
    // Each case: a destination Convert would write into, empty or still to be made. Check's log is the
    // command line's log of converting the same source; its summary a batch's; nothing is made.
    TemporaryFolder temp;
    const auto content = contentWithSamples (temp);
    writeTestFile (temp / "in/Kick.preset", thorneOnePresetBytes ({}, "Kick.wav"));
    writeTestFile (temp / "in/Drums/Snare.preset", thorneOnePresetBytes ({}, "Snare.wav"));
    writeTestFile (temp / "in/Drums/Lost.preset", thorneOnePresetBytes ({}, "Lost.wav"));
    writeTestFile (temp / "in/Bad.preset", "not a preset");
    const auto run = runConverter (
            temp.get(), { "--content-root", content.getFullPathName().toStdString(), "in", "command line" });
    ASSERT_TRUE (juce::String (run.out).endsWith ("\ndone.\n")) << run.out;
    juce::int64 written = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (temp / "command line", true))
        written += entry.getFileSize();
    const auto empty = temp / "empty", made = temp / "to be made";
    empty.createDirectory();
    const auto around = treeOf (temp.get());

    for (const auto& destination : { empty, made })
    {
        MainContentComponent panel (content);
        choose (panel, "fileChooser1", temp / "in");
        choose (panel, "fileChooser2", destination);
        deliverNotifications();
        auto& check = child<juce::TextButton> (panel, "Check");
        ASSERT_TRUE (check.isEnabled()) << destination.getFileName();
        EXPECT_EQ (check.getTooltip(), "Show what Convert would write, writing nothing");
        check.triggerClick();
        deliverNotifications();
        waitForBatch (panel);

        EXPECT_EQ (logPane (panel).getText() + "\n", juce::String (run.out)) << destination.getFileName();
        // The bytes it tells are those the command line wrote; the room is the file system's, which
        // others change.
        const auto status = panel.getStatusText();
        EXPECT_TRUE (status.startsWith ("Dry run, nothing written; the batch would end with \"3 presets "
                                        "converted, 1 failed, 1 sample substituted, 1 sample missing\"; its "
                                        "documents would take " +
                                        juce::String (written) + " bytes, and "))
                << status;
        EXPECT_TRUE (status.endsWith (" free. Ctrl+P: only the problems.")) << status;
        EXPECT_EQ (treeOf (temp.get()), around) << destination.getFileName();
        EXPECT_FALSE (child<juce::TextButton> (panel, "Show the converted presets").isVisible());

        // Nothing was written, so both can run again.
        EXPECT_TRUE (check.isEnabled());
        EXPECT_TRUE (child<juce::TextButton> (panel, "Convert !").isEnabled());
    }
}

TEST (MainContentComponent, CheckBecomesStopWhileItRuns)
{
    TemporaryFolder temp;
    writeLibrary (temp / "in", 3000);
    (temp / "out").createDirectory();
    PanelInWindow window (contentWithClicks (temp));
    auto& panel = window.panel;
    auto& check = child<juce::TextButton> (panel, "Check");
    auto& convert = child<juce::TextButton> (panel, "Convert !");
    window.startBatch (temp / "in", temp / "out", "Check");

    ASSERT_TRUE (waitUntilMidBatch (panel));
    EXPECT_EQ (check.getButtonText(), "Stop");
    EXPECT_TRUE (check.isEnabled());
    EXPECT_EQ (convert.getButtonText(), "Convert !");
    EXPECT_FALSE (convert.isEnabled());

    window.press (juce::KeyPress (juce::KeyPress::escapeKey));
    waitForBatch (panel);
    EXPECT_TRUE (panel.getStatusText().startsWith ("Stopped after ")) << panel.getStatusText();
    EXPECT_EQ (check.getButtonText(), "Check");
    EXPECT_EQ (treeOf (temp / "out").size(), 0u);
    EXPECT_TRUE (convert.isEnabled());
}

TEST (MainContentComponent, CheckComparesAConvertedDestinationWithWhatItsSourceConvertsTo)
{
    // A destination that a batch of the source went through, as it was written, then with a document
    // changed, then with a pipe at a document's place, which keeps Convert from it as the batch refuses
    // it. Check writes nothing into it.
    TemporaryFolder temp;
    const auto in = temp / "in", out = temp / "out";
    writeTestFile (in / "Bank/A.preset", thorneOnePresetBytes ({}));
    writeTestFile (in / "Bank/B.preset", thorneOnePresetBytes ({ 1.0f }));
    MainContentComponent panel (contentWithClicks (temp));
    choose (panel, "fileChooser1", in);
    choose (panel, "fileChooser2", out);
    deliverNotifications();
    auto& convert = child<juce::TextButton> (panel, "Convert !");
    auto& check = child<juce::TextButton> (panel, "Check");
    convert.triggerClick();
    deliverNotifications();
    waitForBatch (panel);
    ASSERT_FALSE (convert.isEnabled());

    const auto a = out / "Bank/A.preset", b = out / "Bank/B.preset";

    // What the documents' places hold; a pipe is told as one, as reading it would wait for a writer.
    const auto held = [&a, &b]
    {
        std::vector<std::string> places;
        for (const auto& place : { a, b })
        {
#if ! JUCE_WINDOWS
            struct stat info
            {
            };
            if (lstat (place.getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode))
            {
                places.push_back ("<pipe>");
                continue;
            }
#endif
            places.push_back (contentOf (place));
        }
        return places;
    };
    const auto converted = "All presets of this source are converted in " + out.getFullPathName() +
                           ". Check compares them with the source.";
    const auto verifying = [] (const juce::String& name)
    { return "> verifying Bank" + juce::File::getSeparatorString() + name + "\n"; };
    const auto differs =
            "ERROR : Document differs from what its preset converts to : " + a.getFullPathName() + "\n";
    const struct
    {
        const char* what;
        std::function<void()> change;
        juce::String refusal;
        juce::String linesOfA, linesOfB; // in the order the source's folder lists them
        juce::String summary;
    } cases[] = {
        { "as written",
          {},
          converted,
          verifying ("A.preset"),
          verifying ("B.preset"),
          "2 documents match, 0 differ, 0 missing, 0 not files, 0 stray entries, 0 presets failed, "
          "0 samples substituted, 0 samples missing" },
        { "a document changed", [a] { writeTestFile (a, contentOf (a) + " "); }, converted,
          verifying ("A.preset") + differs, verifying ("B.preset"),
          "1 document matches, 1 differs, 0 missing, 0 not files, 0 stray entries, 0 presets failed, "
          "0 samples substituted, 0 samples missing. Ctrl+P: only the problems." },
#if ! JUCE_WINDOWS
        { "a pipe at a document's place",
          [b]
          {
              ASSERT_TRUE (b.deleteFile());
              ASSERT_EQ (mkfifo (b.getFullPathName().toRawUTF8(), 0600), 0);
          },
          "The destination folder holds something that is not a regular file where a document goes: " +
                  b.getFullPathName() + ". Choose an empty one, or make a new folder in it.",
          verifying ("A.preset") + differs,
          verifying ("B.preset") +
                  "ERROR : Not a regular file at a document's place : " + b.getFullPathName() + "\n",
          "0 documents match, 1 differs, 0 missing, 1 not a file, 0 stray entries, 0 presets failed, "
          "0 samples substituted, 0 samples missing. Ctrl+P: only the problems." },
#endif
    };

    for (const auto& c : cases)
    {
        if (c.change)
            c.change();

        // Chosen again, as after a restart.
        choose (panel, "fileChooser2", temp.get());
        deliverNotifications();
        choose (panel, "fileChooser2", out);
        deliverNotifications();
        EXPECT_FALSE (convert.isEnabled()) << c.what;
        EXPECT_EQ (panel.getStatusText(), c.refusal) << c.what;
        ASSERT_TRUE (check.isEnabled()) << c.what;
        EXPECT_EQ (check.getTooltip(), "Compare the converted presets with what the source converts to, "
                                       "changing nothing")
                << c.what;

        const auto before = held();
        check.triggerClick();
        deliverNotifications();
        waitForBatch (panel);
        const auto log = logPane (panel).getText();
        EXPECT_TRUE (log == c.linesOfA + c.linesOfB + "done." || log == c.linesOfB + c.linesOfA + "done.")
                << c.what << ":\n"
                << log;
        EXPECT_EQ (panel.getStatusText(), c.summary) << c.what;
        EXPECT_EQ (held(), before) << c.what;
        EXPECT_EQ (findErrorBox(), nullptr) << c.what;
    }
}

TEST (MainContentComponent, AnEmptiedPickerStaysEmpty)
{
    // JUCE reads an empty text as the working folder and writes its path into the box when the edit
    // ends; each way of ending the edit must leave the box empty and Convert disabled.
    TemporaryFolder temp;
    writeTestFile (temp / "in/A.preset", thorneOnePresetBytes ({}));
    (temp / "out").createDirectory();
    for (const auto& ending :
         { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::tabKey) })
    {
        PanelInWindow window (contentWithClicks (temp));
        auto& panel = window.panel;
        auto& destination = child<juce::FilenameComponent> (panel, "fileChooser2");
        choose (panel, "fileChooser1", temp / "in");
        choose (panel, "fileChooser2", temp / "out");
        deliverNotifications();
        ASSERT_TRUE (child<juce::TextButton> (panel, "Convert !").isEnabled());

        juce::Label* text = nullptr;
        for (auto* box : destination.getChildren())
            if (dynamic_cast<juce::ComboBox*> (box) != nullptr)
                for (auto* c : box->getChildren())
                    if (auto* label = dynamic_cast<juce::Label*> (c))
                        text = label;
        ASSERT_NE (text, nullptr);
        text->showEditor();
        auto* editor = text->getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        for (int tries = 0; tries < 30 && ! editor->hasKeyboardFocus (false); ++tries)
        {
            editor->grabKeyboardFocus();
            deliverNotifications();
        }
        ASSERT_TRUE (editor->hasKeyboardFocus (false)) << "the window could not take the keyboard";

        window.press (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
        window.press (juce::KeyPress (juce::KeyPress::deleteKey));
        window.press (ending);
        deliverNotifications();

        EXPECT_EQ (destination.getCurrentFileText(), "") << ending.getTextDescription();
        EXPECT_FALSE (child<juce::TextButton> (panel, "Convert !").isEnabled())
                << ending.getTextDescription();
        EXPECT_EQ (panel.getStatusText(), "Please choose an empty folder for your Thorne 2 presets.");
    }
}

namespace
{
juce::AlertWindow* findBox (const juce::String& title)
{
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* window = juce::TopLevelWindow::getTopLevelWindow (i); window->getName() == title)
            return dynamic_cast<juce::AlertWindow*> (window);

    return nullptr;
}

void pressBoxButton (juce::AlertWindow& box, const juce::String& text)
{
    for (auto* c : box.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (c);
            button != nullptr && button->getButtonText() == text)
            button->triggerClick();
    deliverNotifications();
}
} // namespace

TEST (MainContentComponent, AsksOnceWhatToDoWithoutTheClicksFolder)
{
    // Each case: the button pressed in the box, and whether the batch then runs (each preset with a
    // sample logging that it is missing) or nothing happens.
    TemporaryFolder temp;
    std::vector<float> values (784, 0.0f);
    values[770] = 6.0f;
    writeTestFile (temp / "in/Kick.preset", thorneOnePresetBytes (values, "Kick.wav"));
    writeTestFile (temp / "in/Snare.preset", thorneOnePresetBytes (values, "Snare.wav"));
    const auto content =
            temp /
            "A copy of the plug-ins' content kept on a second disk/Library/Application Support/Halvorn";
    content.createDirectory();

    // Pressed, or answered by its key: Return converts without samples, Escape cancels.
    for (const auto& [choice, key, runs] :
         { std::tuple ("Convert without samples", 0, true), std::tuple ("Cancel", 0, false),
           std::tuple ("Return", juce::KeyPress::returnKey, true),
           std::tuple ("Escape", juce::KeyPress::escapeKey, false) })
    {
        const auto out = temp / ("out " + juce::String (choice));
        MainContentComponent panel (content);
        choose (panel, "fileChooser1", temp / "in");
        choose (panel, "fileChooser2", out);
        deliverNotifications();
        logPane (panel).setText ("the last batch's log");
        child<juce::TextButton> (panel, "Convert !").triggerClick();
        deliverNotifications();

        auto* box = findBox ("warning");
        ASSERT_NE (box, nullptr) << choice;
        EXPECT_EQ (box->getDescription(), "warning. The Thorne 1 clicks folder below the content folder does "
                                          "not exist. Convert the presets without their click samples?");
        EXPECT_EQ (box->getNumButtons(), 3);

        // The folder is named in the box, which is no wider than the window, however long its path.
        juce::StringArray blocks;
        for (auto* c : box->getChildren())
            if (auto* block = dynamic_cast<juce::TextEditor*> (c))
                blocks.add (block->getText());
        EXPECT_EQ (blocks, juce::StringArray (thorne::content::thorne1ClicksDir (content).getFullPathName()));
        EXPECT_LE (box->getWidth(), 600);
        if (key != 0)
        {
            for (int tries = 0; tries < 30 && ! box->hasKeyboardFocus (true); ++tries)
            {
                box->grabKeyboardFocus();
                deliverNotifications();
            }
            box->getPeer()->handleKeyPress (juce::KeyPress (key));
            deliverNotifications();
        }
        else
        {
            pressBoxButton (*box, choice);
        }
        waitForBatch (panel);

        EXPECT_EQ (findBox ("warning"), nullptr) << choice;
        EXPECT_EQ (out.exists(), runs) << choice;
        if (runs)
        {
            EXPECT_EQ (countOf (logPane (panel).getText(), "ERROR : Could not find file : "), 2);
            EXPECT_EQ (panel.getStatusText(),
                       "2 presets converted, 0 failed, 0 samples substituted, 2 samples "
                       "missing. Ctrl+P: only the problems.");
        }
        else
        {
            EXPECT_EQ (logPane (panel).getText(), "the last batch's log");
        }
    }
}

TEST (MainContentComponent, ShowsTheContentFolderInUseAndMovesTheDefaultPickersWithIt)
{
    TemporaryFolder temp;
    const auto first = temp / "First", second = temp / "Second";
    for (const auto& root : { first, second })
        thorne::content::thorne1PresetDir (root).getChildFile ("Presets").createDirectory();
    (thorne::content::thorne1ClicksDir (first).getParentDirectory() / "Presets").createDirectory();
    (thorne::content::thorne1ClicksDir (second).getParentDirectory() / "Presets").createDirectory();
    writeTestFile (temp / "mine/A.preset", thorneOnePresetBytes ({}));

    MainContentComponent panel (first);
    choose (panel, "fileChooser1", temp / "mine");
    deliverNotifications();
    EXPECT_EQ (child<juce::Label> (panel, "contentFolder").getText(),
               "Content folder: " + first.getFullPathName());

    // The destination still at the first folder's default follows; the source the user chose stays.
    panel.setContentFolder (second);
    deliverNotifications();
    EXPECT_EQ (child<juce::Label> (panel, "contentFolder").getText(),
               "Content folder: " + second.getFullPathName());
    EXPECT_EQ (panel.getThorne1clicksDir(), thorne::content::thorne1ClicksDir (second));
    EXPECT_EQ (child<juce::FilenameComponent> (panel, "fileChooser1").getCurrentFile(), temp / "mine");
    EXPECT_EQ (child<juce::FilenameComponent> (panel, "fileChooser2").getCurrentFile(),
               thorne::content::thorne2PresetDir (second));
}

TEST (MainContentComponent, ItsTextsAndItsFocusFrameStandOutFromTheirBackground)
{
    MainContentComponent panel;
    std::vector<juce::Label*> labels;
    auto& progress = child<ProgressStrip> (panel, "progress");
    for (auto* name : { "title", "contentFolder", "status" })
        labels.push_back (&child<juce::Label> (panel, name));
    labels.push_back (&child<juce::Label> (progress, "time"));
    for (auto* picker : { "fileChooser1", "fileChooser2" })
        for (auto* c : child<juce::FilenameComponent> (panel, picker).getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (c))
                labels.push_back (label);
    ASSERT_EQ (labels.size(), 6u);
    for (auto* label : labels)
        EXPECT_GE (contrast (label->findColour (juce::Label::textColourId), juce::Colours::lightgrey), 4.5)
                << label->getName() << " " << label->getText();

    EXPECT_GE (
            contrast (panel.findColour (juce::TextEditor::focusedOutlineColourId), juce::Colours::lightgrey),
            3.0);

    // As drawn, the pickers' labels too while the pickers cannot be used (a batch runs).
    for (auto* picker : { "fileChooser1", "fileChooser2" })
    {
        auto& chooser = child<juce::FilenameComponent> (panel, picker);
        chooser.setEnabled (false);
        for (auto* c : chooser.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (c))
            {
                juce::Image drawn (juce::Image::RGB, label->getWidth(), label->getHeight(), true);
                juce::Graphics g (drawn);
                g.fillAll (juce::Colours::lightgrey);
                label->paintEntireComponent (g, false);
                auto darkest = juce::Colours::lightgrey;
                for (int y = 0; y < drawn.getHeight(); ++y)
                    for (int x = 0; x < drawn.getWidth(); ++x)
                        if (relativeLuminance (drawn.getPixelAt (x, y)) < relativeLuminance (darkest))
                            darkest = drawn.getPixelAt (x, y);
                EXPECT_GE (contrast (darkest, juce::Colours::lightgrey), 4.5) << label->getText();
            }
    }

    // The progress bar's text as it is drawn, on its fill and on the track beyond it.
    auto* bar = [&progress]() -> juce::ProgressBar*
    {
        for (auto* c : progress.getChildren())
            if (auto* found = dynamic_cast<juce::ProgressBar*> (c))
                return found;
        return nullptr;
    }();
    ASSERT_NE (bar, nullptr);
    auto image = juce::Image (juce::Image::RGB, bar->getWidth(), bar->getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::lightgrey);
        panel.getLookAndFeel().drawProgressBar (g, *bar, bar->getWidth(), bar->getHeight(), 0.5,
                                                "1000 of 1000 presets");
    }
    const auto fill = image.getPixelAt (bar->getWidth() / 4, 2),
               track = image.getPixelAt (bar->getWidth() * 3 / 4, 2);
    EXPECT_NE (fill, track);
    auto text = fill;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (relativeLuminance (image.getPixelAt (x, y)) < relativeLuminance (text))
                text = image.getPixelAt (x, y);
    EXPECT_GE (contrast (text, fill), 4.5);
    EXPECT_GE (contrast (text, track), 4.5);
}

TEST (MainContentComponent, ADoubleClickOnConvertRunsOneBatch)
{
    TemporaryFolder temp;
    writeLibrary (temp / "in", 300);
    PanelInWindow window (contentWithClicks (temp));
    auto& panel = window.panel;
    choose (panel, "fileChooser1", temp / "in");
    choose (panel, "fileChooser2", temp / "out");
    deliverNotifications();

    // Two clicks as the system delivers them, in the middle of Convert; the second comes while the
    // batch runs or just after it ended, and must neither stop it nor start another.
    const auto centre = child<juce::TextButton> (panel, "Convert !").getBounds().getCentre().toFloat();
    auto* peer = panel.getPeer();
    const auto click = [peer, centre] (juce::ModifierKeys buttons)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, centre, buttons,
                                juce::MouseInputSource::defaultPressure, 0.0f,
                                juce::Time::currentTimeMillis());
    };
    for (int i = 0; i < 2; ++i)
    {
        click (juce::ModifierKeys::leftButtonModifier);
        click ({});
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
    waitForBatch (panel);

    EXPECT_EQ (findErrorBox(), nullptr);
    EXPECT_TRUE (logPane (panel).getText().endsWith ("\ndone."));
    EXPECT_EQ (panel.getStatusText(),
               "300 presets converted, 0 failed, 0 samples substituted, 0 samples missing");
}

TEST (MainContentComponent, APathTypedAtOnceFillsTheFirstBoxAndTabGoesOnFromIt)
{
    TemporaryFolder temp;
    writeTestFile (temp / "in/A.preset", thorneOnePresetBytes ({}));
    (temp / "out").createDirectory();
    PanelInWindow window (contentWithClicks (temp));
    auto& panel = window.panel;
    auto& source = child<juce::FilenameComponent> (panel, "fileChooser1");
    auto& destination = child<juce::FilenameComponent> (panel, "fileChooser2");
    const auto focused = [] { return juce::Component::getCurrentlyFocusedComponent(); };
    const auto type = [&window] (const juce::String& text)
    {
        for (auto c : text)
            window.press (juce::KeyPress (0, {}, c));
        window.press (juce::KeyPress (juce::KeyPress::returnKey));
    };
    deliverNotifications();

    // As the window does once it is shown; a busy display may take a moment to give it the keyboard.
    for (int tries = 0; tries < 30 && dynamic_cast<juce::TextEditor*> (focused()) == nullptr; ++tries)
    {
        panel.startTyping();
        deliverNotifications();
    }
    ASSERT_TRUE (focused() != nullptr && source.isParentOf (focused()))
            << "the window could not take the keyboard";

    // What is typed replaces the default path; after Return the keyboard is still in the box, and Tab
    // goes on through the browse button to the destination's box, ready for typing too.
    type ((temp / "in").getFullPathName());
    EXPECT_EQ (source.getCurrentFile(), temp / "in");
    ASSERT_TRUE (focused() != nullptr && source.isParentOf (focused()));
    window.press (juce::KeyPress (juce::KeyPress::tabKey));
    window.press (juce::KeyPress (juce::KeyPress::tabKey));
    ASSERT_NE (dynamic_cast<juce::TextEditor*> (focused()), nullptr);
    EXPECT_TRUE (destination.isParentOf (focused()));
    type ((temp / "out").getFullPathName());
    EXPECT_EQ (destination.getCurrentFile(), temp / "out");
    waitForCheck (panel);
    EXPECT_TRUE (child<juce::TextButton> (panel, "Convert !").isEnabled());
}

namespace
{
/** The blocks of a log that hold a problem, each a "> converting" line and the lines up to the next,
    and its last line: what the view of the problems only holds for a log with no folder of its own. */
std::string problemBlocksOf (const std::string& log)
{
    std::string blocks, block;
    bool problem = false;
    const auto endBlock = [&]
    {
        blocks += problem ? block : std::string();
        block.clear();
        problem = false;
    };

    for (size_t start = 0; start < log.size();)
    {
        const auto end = std::min (log.find ('\n', start), log.size() - 1) + 1;
        const auto line = log.substr (start, end - start);
        start = end;

        if (line.rfind ("> converting ", 0) == 0 || line == "done.\n")
            endBlock();

        problem = problem || line.rfind ("Warning : ", 0) == 0 || line.rfind ("ERROR : ", 0) == 0;
        block += line;
    }

    return blocks + block;
}
} // namespace

TEST (MainContentComponent, SavesTheLogAsTheCommandLineWritesItAndOnlyItsProblemsWhenShown)
{
    // A library whose log passes 17,000 lines and 1 MB: a preset in four converts cleanly, one finds its
    // sample only by the search (a warning), two find it nowhere (an error each).
    TemporaryFolder temp;
    const auto content = contentWithSamples (temp);
    const std::string samples[] = { "Kick.wav", "Snare.wav", "Lost kick from the old library.wav",
                                    "Tom.wav" };
    constexpr int presets = 8800;
    for (int i = 0; i < presets; ++i)
        writeTestFile (temp / ("library/Bank " + juce::String (i % 40) + "/A preset with a name of its own " +
                               juce::String (i) + ".preset"),
                       thorneOnePresetBytes ({}, samples[i % 4]));
    (temp / "converted").createDirectory();

    PanelInWindow window (content);
    auto& panel = window.panel;
    std::vector<juce::File> proposed;
    juce::File chosen;
    panel.chooseLogFileWith (
            [&] (const juce::File& file, std::function<void (const juce::File&)> then)
            {
                proposed.push_back (file);
                then (chosen);
            });
    choose (panel, "fileChooser1", temp / "library");
    choose (panel, "fileChooser2", temp / "converted");
    deliverNotifications();
    child<juce::TextButton> (panel, "Convert !").triggerClick();
    deliverNotifications();
    waitForBatch (panel);
    const auto run = runConverter (temp.get(), { "--content-root", content.getFullPathName().toStdString(),
                                                 "library", "command line" });
    ASSERT_GT (run.out.size(), 1000000u);
    ASSERT_GT (std::count (run.out.begin(), run.out.end(), '\n'), 17000);
    EXPECT_TRUE (panel.getStatusText().endsWith (". Ctrl+P: only the problems.")) << panel.getStatusText();

    // Ctrl+S, then the button, each in the view shown, starting above the destination with the date.
    const auto today = juce::Time::getCurrentTime().formatted ("%Y-%m-%d");
    chosen = temp / "whole log.txt";
    window.press (juce::KeyPress ('s', juce::ModifierKeys::commandModifier, 0));
    EXPECT_EQ (contentOf (chosen), run.out);
    EXPECT_EQ (panel.getStatusText().upToFirstOccurrenceOf (".txt", true, false),
               "The log was saved to " + chosen.getFullPathName());

    window.press (juce::KeyPress ('p', juce::ModifierKeys::commandModifier, 0));
    EXPECT_TRUE (child<juce::TextButton> (logPane (panel), "Only problems").getToggleState());
    chosen = temp / "problems.txt";
    child<juce::TextButton> (logPane (panel), "Save log...").triggerClick();
    deliverNotifications();
    const auto problems = contentOf (chosen);
    EXPECT_EQ (problems, problemBlocksOf (run.out));
    EXPECT_EQ (std::count (problems.begin(), problems.end(), '>'), presets * 3 / 4);
    EXPECT_TRUE (juce::String (problems).endsWith ("\ndone.\n"));

    ASSERT_EQ (proposed.size(), 2u);
    EXPECT_EQ (proposed[0], temp / ("Thorne conversion log " + today + ".txt"));
    EXPECT_EQ (proposed[1], temp / ("Thorne conversion problems " + today + ".txt"));

    // And back: the whole log again. A file already there is left as it was, and the status says why.
    child<juce::TextButton> (logPane (panel), "Only problems").triggerClick();
    deliverNotifications();
    EXPECT_EQ (logPane (panel).getText() + "\n", juce::String (run.out));
    chosen = temp / "problems.txt";
    window.press (juce::KeyPress ('s', juce::ModifierKeys::commandModifier, 0));
    EXPECT_EQ (contentOf (chosen), problems);
    EXPECT_TRUE (panel.getStatusText().startsWith (
            "The log could not be saved" + systemReasons::shownAtTheEnd (systemReasons::alreadyExists) +
            ": " + chosen.getFullPathName()))
            << panel.getStatusText();

    // The proposed name is one nothing has yet: neither a file nor a link, one to nothing included.
    const auto logNamed = [&] (const juce::String& number)
    { return temp / ("Thorne conversion log " + today + number + ".txt"); };
    writeTestFile (logNamed (""), "an earlier log");
    chosen = juce::File();
    window.press (juce::KeyPress ('s', juce::ModifierKeys::commandModifier, 0));
    EXPECT_EQ (proposed.back(), logNamed (" 2"));
#if ! JUCE_WINDOWS
    ASSERT_TRUE ((temp / "gone").createSymbolicLink (logNamed (" 2"), false));
    window.press (juce::KeyPress ('s', juce::ModifierKeys::commandModifier, 0));
    EXPECT_EQ (proposed.back(), logNamed (" 3"));
#endif

#if JUCE_LINUX
    // Too long for the clipboard, a copy names Save instead.
    logPane (panel).grabKeyboardFocus();
    window.press (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
    window.press (juce::KeyPress ('c', juce::ModifierKeys::commandModifier, 0));
    EXPECT_TRUE (panel.getStatusText().startsWith ("Not copied: the clipboard cannot take " +
                                                   juce::String (run.out.size() - 1) +
                                                   " bytes. Save log (Ctrl+S)"))
            << panel.getStatusText();
#endif
}
