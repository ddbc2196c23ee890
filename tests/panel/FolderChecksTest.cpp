#include "ConverterProcess.h"
#include "PresetBytes.h"
#include "TemporaryFolder.h"
#include "batch/PresetBatch.h"
#include "files/DestinationTree.h"
#include "panel/MainContentComponent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#if ! JUCE_WINDOWS
#include "ScopedMount.h"
#include "UnprivilegedUser.h"

#include <sys/stat.h>
#endif

namespace
{
juce::TextButton& convertButtonOf (MainContentComponent& panel)
{
    for (auto* c : panel.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (c);
            button != nullptr && button->getName() == "Convert !")
            return *button;

    throw std::runtime_error ("no Convert");
}

/** Names the folders in the boxes as a typed path does, and asks about them. */
void chooseFolders (MainContentComponent& panel, const juce::File& source, const juce::File& destination)
{
    for (auto [name, folder] :
         { std::pair ("fileChooser1", source), std::pair ("fileChooser2", destination) })
        for (auto* c : panel.getChildren())
            if (auto* picker = dynamic_cast<juce::FilenameComponent*> (c);
                picker != nullptr && c->getName() == name)
                picker->setCurrentFile (folder, false, juce::sendNotificationAsync);
}

void runMessagesFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

void waitForAnswer (MainContentComponent& panel)
{
    runMessagesFor (20);
    for (int i = 0; i < 2000 && panel.isCheckingFolders(); ++i)
        runMessagesFor (5);

    ASSERT_FALSE (panel.isCheckingFolders()) << "the folders were not answered within ten seconds";
}

/** A check of the folders that answers only once let go, standing in for a share slow to answer. */
class HeldCheck
{
public:
    destinationCheck::Refusal ask (const juce::File& source, const juce::File&)
    {
        std::unique_lock<std::mutex> held (lock);
        asked.add (source.getFileName());
        letGo.wait (held, [this, &source] { return released.contains (source.getFileName()); });
        return { "answered for " + source.getFileName() };
    }

    void release (const juce::String& sourceName)
    {
        {
            const std::lock_guard<std::mutex> held (lock);
            released.add (sourceName);
        }
        letGo.notify_all();
    }

    juce::StringArray askedSoFar()
    {
        const std::lock_guard<std::mutex> held (lock);
        return asked;
    }

private:
    std::mutex lock;
    std::condition_variable letGo;
    juce::StringArray asked, released;
};
} // namespace

// While a check takes its time the window goes on answering, says that it checks, and keeps Convert
// and Check disabled; the newest folders win, and an answer for folders asked before them is dropped.
TEST (FolderChecks, TheWindowAnswersWhileACheckRunsAndTakesOnlyTheNewestAnswer)
{
    TemporaryFolder temp;
    MainContentComponent panel (temp / "Halvorn");
    auto held = std::make_shared<HeldCheck>();
    panel.checkFoldersWith ([held] (const juce::File& source, const juce::File& destination)
                            { return held->ask (source, destination); });
    auto& convert = convertButtonOf (panel);

    chooseFolders (panel, temp / "first", temp / "out");
    runMessagesFor (50);
    ASSERT_TRUE (panel.isCheckingFolders());

    // A message posted now is handled at once, though the check has not answered.
    const auto posted = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::duration> handledAfter;
    juce::MessageManager::callAsync ([&] { handledAfter = std::chrono::steady_clock::now() - posted; });
    for (int i = 0; i < 60 && ! handledAfter; ++i)
        runMessagesFor (5);
    ASSERT_TRUE (handledAfter.has_value());
    EXPECT_LT (*handledAfter, std::chrono::milliseconds (300));
    EXPECT_FALSE (convert.isEnabled());
    EXPECT_EQ (panel.getStatusText(), "Checking the folders.");

    // The box changes before the first check answers: its answer, when it comes, is not shown.
    chooseFolders (panel, temp / "second", temp / "out");
    runMessagesFor (50);
    held->release ("first");
    runMessagesFor (100);
    EXPECT_TRUE (panel.isCheckingFolders());
    EXPECT_EQ (panel.getStatusText(), "Checking the folders.");
    EXPECT_FALSE (convert.isEnabled());

    held->release ("second");
    waitForAnswer (panel);
    EXPECT_EQ (panel.getStatusText(), "answered for second");
    EXPECT_EQ (held->askedSoFar(), juce::StringArray ("first", "second"));
}

// For the same folders the window and the command line take the same answer: Convert is enabled where
// the command line converts, and kept where it refuses; the rows that differ do so on purpose.
TEST (FolderChecks, TheWindowAndTheCommandLineAgreeOnEachDestination)
{
    TemporaryFolder temp;
    const auto content = temp / "Halvorn";
    thorne::content::thorne1ClicksDir (content).createDirectory();
    const auto source = temp / "in";
    writeTestFile (source / "A.preset", thorneOnePresetBytes ({}));
    writeTestFile (source / "Bank/B.preset", thorneOnePresetBytes ({}));
    writeTestFile (source / "Bad.preset", "not a preset");
    const auto noPresets = temp / "no presets";
    writeTestFile (noPresets / "readme.txt", "");

    const auto convertInto = [&] (const juce::File& from, const juce::File& to, bool continueIt)
    {
        std::vector<std::string> arguments { "--content-root", content.getFullPathName().toStdString() };
        if (continueIt)
            arguments.push_back ("--continue");
        arguments.push_back (from.getFullPathName().toStdString());
        arguments.push_back (to.getFullPathName().toStdString());
        return ConverterProcess (temp.get(), arguments).wait();
    };
    const auto wholeBatchIn = [&] (const juce::File& to) { (void) convertInto (source, to, false); };

    // Bad.preset fails in every batch that converts.
    constexpr int converts = 0, convertsWithErrors = 1, refused = 2;
    const struct
    {
        const char* what;
        juce::File from;
        std::function<void (const juce::File&)> make; // the destination, which starts as a new folder
        bool windowConverts;
        juce::String windowSays;
        bool continueIt; // the command line is asked to continue what the window's Convert continues
        int commandLineStatus;
        juce::String commandLineSays;
        bool sameAnswer = true;
    } cases[] = {
        { "an empty folder", source, [] (const juce::File& to) { to.createDirectory(); }, true, "", false,
          convertsWithErrors, "" },
        { "a folder still to be made", source, [] (const juce::File&) {}, true,
          "The destination folder does not exist yet; Convert makes it: ", false, convertsWithErrors, "" },
        { "the user's files", source, [] (const juce::File& to) { writeTestFile (to / "mine.txt", ""); },
          false, "The destination folder is not empty: ", false, refused,
          "The destination folder is not empty. Please select an empty one!" },
        { "a stopped batch", source,
          [&] (const juce::File& to)
          {
              wholeBatchIn (to);
              (to / "Bank/B.preset").deleteFile();
          },
          true, "The destination holds a stopped batch of this source: Convert continues it.", true,
          convertsWithErrors, "" },
        // The window continues only what would convert something: a whole batch is refused, and the
        // command line continues it only when asked (and converts nothing new).
        { "a whole batch", source, wholeBatchIn, false,
          "All presets of this source that can be converted are in ", false, refused,
          "--continue continues it." },
        { "a folder at a document's place", source,
          [] (const juce::File& to) { (to / "A.preset").createDirectory(); }, false,
          "holds something that is not a regular file where a document goes", false, refused,
          "holds something that is not a regular file where a document goes" },
        { "a file", source, [] (const juce::File& to) { writeTestFile (to, ""); }, false,
          "The destination is a file, not a folder: ", false, refused, "not a folder" },
        // The command line converts the nothing it finds; the window says so before a press.
        { "a source without presets", noPresets, [] (const juce::File& to) { to.createDirectory(); }, false,
          "The source folder holds no Thorne 1 preset: ", false, converts, "", false },
    };

    int number = 0;
    for (const auto& c : cases)
    {
        const auto destination = temp / ("out " + juce::String (++number));
        c.make (destination);

        MainContentComponent panel (content);
        chooseFolders (panel, c.from, destination);
        waitForAnswer (panel);
        EXPECT_EQ (convertButtonOf (panel).isEnabled(), c.windowConverts) << c.what;
        EXPECT_TRUE (c.windowSays.isEmpty() ? panel.getStatusText().isEmpty()
                                            : panel.getStatusText().contains (c.windowSays))
                << c.what << ": " << panel.getStatusText();

        const auto commandLine = convertInto (c.from, destination, c.continueIt);
        EXPECT_EQ (commandLine.status, c.commandLineStatus) << c.what << ": " << commandLine.err;
        if (c.sameAnswer)
        {
            EXPECT_EQ (commandLine.status != refused, c.windowConverts) << c.what;
        }
        EXPECT_TRUE (juce::String (commandLine.err).contains (c.commandLineSays))
                << c.what << ": " << commandLine.err;
    }
}

// Another batch converting into the destination: the window and the command line both refuse it.
TEST (FolderChecks, TheWindowAndTheCommandLineBothRefuseADestinationAnotherBatchHolds)
{
    TemporaryFolder temp;
    writeTestFile (temp / "in/A.preset", thorneOnePresetBytes ({}));
    const auto destination = temp / "out";
    destination.createDirectory();
    thorne::content::thorne1ClicksDir (temp / "Halvorn").createDirectory();
    thorne::DestinationTree other (destination);
    ASSERT_TRUE (other.holdForBatch());

    MainContentComponent panel (temp / "Halvorn");
    chooseFolders (panel, temp / "in", destination);
    waitForAnswer (panel);
    EXPECT_FALSE (convertButtonOf (panel).isEnabled());
    EXPECT_EQ (panel.getStatusText(),
               "Another batch is converting into the destination folder: " + destination.getFullPathName());

    const auto commandLine =
            ConverterProcess (temp.get(), { "--content-root",
                                            (temp / "Halvorn").getFullPathName().toStdString(), "in", "out" })
                    .wait();
    EXPECT_EQ (commandLine.status, 2);
    EXPECT_TRUE (juce::String (commandLine.err)
                         .contains ("Another batch is converting into the destination folder."))
            << commandLine.err;
}

#if ! JUCE_WINDOWS
// A source that cannot be read keeps Convert disabled, saying why, and so makes no destination.
TEST (FolderChecks, ASourceThatCannotBeReadKeepsConvertDisabled)
{
    TemporaryFolder temp;
    const auto source = temp / "locked";
    writeTestFile (source / "A.preset", thorneOnePresetBytes ({}));
    ASSERT_EQ (chmod (temp.get().getFullPathName().toRawUTF8(), 0777), 0);
    ASSERT_EQ (chmod (source.getFullPathName().toRawUTF8(), 0), 0);

    MainContentComponent panel (temp / "Halvorn");
    {
        ScopedUnprivilegedUser nobody;
        chooseFolders (panel, source, temp / "new");
        waitForAnswer (panel);
        panel.convertAllPresets();
        runMessagesFor (100);
    }
    ASSERT_EQ (chmod (source.getFullPathName().toRawUTF8(), 0755), 0);

    EXPECT_FALSE (convertButtonOf (panel).isEnabled());
    EXPECT_EQ (panel.getStatusText(),
               "The source folder cannot be read (Permission denied): " + source.getFullPathName());
    EXPECT_FALSE (panel.isConverting());
    EXPECT_FALSE ((temp / "new").exists());
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    runMessagesFor (100);
}
#endif

#if ! JUCE_WINDOWS
// A share that takes 20 ms to answer each lookup, holding a stopped batch of 60 documents: the check
// takes it a second or more, as long as it held the window when it ran on the message thread. The
// window now goes on answering meanwhile, and Convert waits for the answer.
TEST (FolderChecks, AShareSlowToAnswerHoldsNeitherTheWindowNorConvert)
{
    TemporaryFolder temp;
    ScopedMount share (ScopedMount::Kind::caseFoldingShare, temp / "share", "each:0.02");
    SKIP_WITHOUT_MOUNT (share);
    const auto content = temp / "Halvorn";
    thorne::content::thorne1ClicksDir (content).createDirectory();
    const auto source = temp / "in";
    for (int i = 0; i < 61; ++i)
        writeTestFile (source / ("Bank " + juce::String (i % 4) + "/P" + juce::String (i) + ".preset"),
                       thorneOnePresetBytes ({}));

    // The batch is made beside the share, where it is quick, and one document taken away.
    const auto backing = temp / "share backing/out";
    ASSERT_EQ (thorne::convertPresetTree (source, backing, thorne::conversionSettingsFor (content),
                                          [] (const juce::String&) {})
                       .presetsConverted,
               61);
    ASSERT_TRUE ((backing / "Bank 0/P0.preset").deleteFile());
    const auto destination = share.folder() / "out";

    // The same check, waited for as the message thread waited for it.
    const auto asked = std::chrono::steady_clock::now();
    const auto answer = destinationCheck::whyNotConvertible (source, destination);
    const auto waited = std::chrono::steady_clock::now() - asked;
    ASSERT_TRUE (answer.continues) << answer.reason;

    MainContentComponent panel (content);
    waitForAnswer (panel);
    auto& convert = convertButtonOf (panel);
    chooseFolders (panel, source, destination);

    // A message posted every 10 ms while the check runs: the longest any of them waits.
    std::chrono::steady_clock::duration longest {};
    bool enabledBeforeAnswer = false;
    const auto checking = std::chrono::steady_clock::now();
    runMessagesFor (20);
    for (int i = 0; i < 3000 && panel.isCheckingFolders(); ++i)
    {
        const auto posted = std::chrono::steady_clock::now();
        bool handled = false;
        juce::MessageManager::callAsync (
                [&]
                {
                    longest = std::max (longest, std::chrono::steady_clock::now() - posted);
                    handled = true;
                });
        while (! handled)
            runMessagesFor (1);
        enabledBeforeAnswer = enabledBeforeAnswer || (panel.isCheckingFolders() && convert.isEnabled());
        runMessagesFor (10);
    }
    const auto answeredAfter = std::chrono::steady_clock::now() - checking;

    ASSERT_FALSE (panel.isCheckingFolders());
    EXPECT_LT (longest, std::chrono::milliseconds (300));
    EXPECT_FALSE (enabledBeforeAnswer);
    EXPECT_TRUE (convert.isEnabled());
    EXPECT_EQ (convert.getButtonText(), "Continue");

    const auto ms = [] (auto duration)
    { return (long long) std::chrono::duration_cast<std::chrono::milliseconds> (duration).count(); };
    std::printf ("check waited for on the message thread: %lld ms; off it: answered after %lld ms, the "
                 "longest wait of a message meanwhile %lld ms\n",
                 ms (waited), ms (answeredAfter), ms (longest));
}
#endif
