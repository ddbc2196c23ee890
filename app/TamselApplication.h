#pragma once

#include "app/UserSettings.h"
#include "panel/VBlankStandIn.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The application object: one window holding the converter panel. */
class TamselApplication : public juce::JUCEApplication
{
public:
    TamselApplication() = default;
    ~TamselApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;

    class MainWindow : public juce::DocumentWindow
    {
    public:
        /** The window, its pickers and clicks folders below the plug-ins' content folder given; when
            the folder the command line named cannot be used, the window says why. */
        MainWindow (juce::String name, juce::File contentRoot, const juce::String& contentRootProblem,
                    juce::PropertySet* folderSettings, bool contentRootNamed);
        ~MainWindow() override;

        void closeButtonPressed() override;

        /** Folders may have come or gone while another window was active: Convert's rule is asked again. */
        void activeWindowStatusChanged() override;

        /** Keys that reach the window itself, with nothing holding the keyboard, go to the panel. */
        bool keyPressed (const juce::KeyPress& key) override;

        /** The system's frame becomes known as the window is framed and moved. */
        void moved() override;
        void resized() override;

    private:
        /** The least size JUCE and the window manager keep the window to includes the system's frame,
            which is known only once the window is framed: the panel keeps its own least size inside. */
        void keepContentAtLeast (int width, int height);

        VBlankStandIn vblankStandIn { *this };
        int leastContentWidth = 0, leastContentHeight = 0;
        bool typingStarted = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

private:
    /** The user's settings, or none when the file cannot be read: a corrupt file is left alone. */
    juce::PropertySet* userSettings();

    std::unique_ptr<UserSettings> settings;
    std::unique_ptr<MainWindow> mainWindow;
};
