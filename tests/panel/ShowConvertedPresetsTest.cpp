#include "PresetBytes.h"
#include "TemporaryFolder.h"
#include "panel/MainContentComponent.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if JUCE_LINUX || JUCE_BSD
namespace
{
template <typename ComponentType>
ComponentType& childNamed (juce::Component& parent, const juce::String& name)
{
    for (auto* c : parent.getChildren())
        if (auto* typed = dynamic_cast<ComponentType*> (c); typed != nullptr && c->getName() == name)
            return *typed;

    throw std::runtime_error ("no child named " + name.toStdString());
}

/** Runs the message loop until the condition holds, for up to a minute; whether it came to hold. */
template <typename Condition>
bool runUntil (Condition&& holds)
{
    for (int i = 0; i < 12000 && ! holds(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    return holds();
}

/** The program's PATH is the folder while this lives. */
struct ScopedPath
{
    explicit ScopedPath (const juce::File& folder)
    {
        setenv ("PATH", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~ScopedPath() { setenv ("PATH", kept.toRawUTF8(), 1); }
    const juce::String kept = juce::SystemStats::getEnvironmentVariable ("PATH", {});
};
} // namespace

TEST (ShowConvertedPresets, HandsTheDestinationOfTheBatchToTheDesktopsOpener)
{
    // After a batch, Show the converted presets hands the destination to the desktop's opener as the
    // program finds it on the PATH: here a stand-in that notes what it was asked.
    TemporaryFolder temp;
    writeTestFile (temp / "in/Kicks/Kick.preset", thorneOnePresetBytes ({}));
    const auto out = temp / "out", opened = temp / "opened";
    out.createDirectory();
    const auto content = temp / "Halvorn";
    thorne::content::thorne1ClicksDir (content).createDirectory();
    writeTestFile (temp / "bin/xdg-open",
                   "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + opened.getFullPathName().toStdString() + "'\n");
    ASSERT_TRUE ((temp / "bin/xdg-open").setExecutePermission (true));

    MainContentComponent panel (content);
    childNamed<juce::FilenameComponent> (panel, "fileChooser1")
            .setCurrentFile (temp / "in", false, juce::sendNotificationAsync);
    childNamed<juce::FilenameComponent> (panel, "fileChooser2")
            .setCurrentFile (out, false, juce::sendNotificationAsync);
    auto& convert = childNamed<juce::Button> (panel, "Convert !");
    auto& show = childNamed<juce::Button> (panel, "Show the converted presets");
    // Convert is enabled as built; the boxes' changes, once they reach the panel, are checked first.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    ASSERT_TRUE (runUntil ([&] { return ! panel.isCheckingFolders() && convert.isEnabled(); }))
            << panel.getStatusText();
    convert.triggerClick();
    ASSERT_TRUE (runUntil ([&] { return ! panel.isConverting() && show.isVisible(); }))
            << panel.getStatusText();
    ASSERT_TRUE ((out / "Kicks/Kick.preset").existsAsFile());

    {
        const ScopedPath openers (temp / "bin");
        show.triggerClick();
        ASSERT_TRUE (runUntil ([&] { return opened.getSize() > 0; })) << panel.getStatusText();
    }
    EXPECT_EQ (opened.loadFileAsString(), out.getFullPathName() + "\n");
}
#endif
