#include "app/TamselApplication.h"

#include "app/UserSettings.h"
#include "batch/BatchThread.h"
#include "files/platform/Desktop.h"
#include "panel/MainContentComponent.h"
#include "translation/Messages.h"

#include <cstdio>
#include <cstdlib>

namespace
{
/** JUCE scales its windows by the desktop's window scaling factor or the screen's size in dots an
    inch, and never reads the text scale an X desktop sets (Xft.dpi, GDK_SCALE, GDK_DPI_SCALE): where
    that asks for larger, the whole window is drawn larger, its text at the screen's own pixels. */
void followTheDesktopsTextScale()
{
    auto& desktop = juce::Desktop::getInstance();
    const auto* display = desktop.getDisplays().getPrimaryDisplay();
    const auto ownScale = display != nullptr ? display->scale / (double) desktop.getGlobalScaleFactor() : 1.0;
    const auto asked = thorne::platform::desktopTextScale();

    if (asked > ownScale)
        desktop.setGlobalScaleFactor ((float) (asked / ownScale));
}
} // namespace

TamselApplication::~TamselApplication() = default;

const juce::String TamselApplication::getApplicationName()
{
    return "ThornePresetConverter";
}

const juce::String TamselApplication::getApplicationVersion()
{
    return THORNE_VERSION;
}

bool TamselApplication::moreThanOneInstanceAllowed()
{
    return true;
}

void TamselApplication::initialise (const juce::String&)
{
    // The command line may name another content folder, so that a desktop entry or a shortcut can
    // point the window at a copy of the plug-ins' content; one that cannot be used is said.
    const auto content = thorne::content::contentRootFromArguments (getCommandLineParameterArray(),
                                                                    juce::File::getCurrentWorkingDirectory());
    followTheDesktopsTextScale();
    mainWindow = std::make_unique<MainWindow> (getApplicationName(), content.root, content.problem,
                                               userSettings(), content.named);
}

juce::PropertySet* TamselApplication::userSettings()
{
    auto reading = UserSettings::readFrom (userSettingsFile (getApplicationName()));
    settings = std::move (reading.settings);

    // Never a reason not to start: the window opens at the installed folders, and the file stays as it
    // is for whoever wants to look at it.
    if (reading.whyIgnored.isNotEmpty())
    {
        std::fprintf (stderr, "%s\n", reading.whyIgnored.toRawUTF8());
        std::fflush (stderr);
    }

    return settings.get();
}

void TamselApplication::shutdown()
{
    mainWindow = nullptr;

    // A batch's thread that a file system held up may wake while the program ends, and would find what
    // it uses torn down: with the window gone and the batch synced, the program ends here instead.
    if (thorne::BatchThread::anyRunning())
        std::_Exit (getApplicationReturnValue());
}

void TamselApplication::anotherInstanceStarted (const juce::String&) {}

void TamselApplication::systemRequestedQuit()
{
    // A batch still running is stopped first: the documents in hand are finished and what was written
    // is on the disk before the program ends, which takes seconds, not the rest of the batch.
    if (auto* panel = mainWindow != nullptr
                              ? dynamic_cast<MainContentComponent*> (mainWindow->getContentComponent())
                              : nullptr)
        panel->stopConverting ([] { quit(); });
    else
        quit();
}

TamselApplication::MainWindow::MainWindow (juce::String name, juce::File contentRoot,
                                           const juce::String& contentRootProblem,
                                           juce::PropertySet* folderSettings, bool contentRootNamed)
    : DocumentWindow (name, juce::Colours::lightgrey, DocumentWindow::allButtons, false)
{
    // Put on the desktop once it is made: taking the system's title bar, or becoming resizable, makes
    // a window on the desktop anew, and the one made before would flash up and go.
    setUsingNativeTitleBar (true);
    auto* panel = new MainContentComponent (std::move (contentRoot));

    if (folderSettings != nullptr)
        panel->rememberFoldersIn (*folderSettings, ! contentRootNamed);

    setContentOwned (panel, true);

    // It opens at the panel's own size, which is also the least at which nothing overlaps; the log
    // takes whatever is added.
    setResizable (true, false);
    centreWithSize (getWidth(), getHeight());
    addToDesktop();
    setVisible (true);
    keepContentAtLeast (panel->getWidth(), panel->getHeight());
    panel->startTyping();

    if (contentRootProblem.isNotEmpty())
        panel->sayContentFolderNotUsed (contentRootProblem);
}

TamselApplication::MainWindow::~MainWindow() = default;

void TamselApplication::MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}

void TamselApplication::MainWindow::activeWindowStatusChanged()
{
    auto* panel = dynamic_cast<MainContentComponent*> (getContentComponent());

    if (panel == nullptr || ! isActiveWindow())
        return;

    panel->updateConvertRule();
    keepContentAtLeast (leastContentWidth, leastContentHeight);

    // The system may give the window the keyboard only once it is on screen, after the first attempt.
    if (! std::exchange (typingStarted, true))
        panel->startTyping();
}

bool TamselApplication::MainWindow::keyPressed (const juce::KeyPress& key)
{
    // A window manager may hand the window the keyboard a second before JUCE hears of it, and what is
    // typed meanwhile comes here with nothing focused: the panel answers it as it would have.
    // The system giving the window the keyboard gives it to the window itself, where no key does anything.
    if (auto* panel = dynamic_cast<MainContentComponent*> (getContentComponent());
        panel != nullptr && (juce::Component::getCurrentlyFocusedComponent() == nullptr ||
                             juce::Component::getCurrentlyFocusedComponent() == this))
        return panel->keyWithNothingFocused (key);

    return juce::DocumentWindow::keyPressed (key);
}

void TamselApplication::MainWindow::moved()
{
    juce::DocumentWindow::moved();
    keepContentAtLeast (leastContentWidth, leastContentHeight);
}

void TamselApplication::MainWindow::resized()
{
    juce::DocumentWindow::resized();
    keepContentAtLeast (leastContentWidth, leastContentHeight);
}

void TamselApplication::MainWindow::keepContentAtLeast (int width, int height)
{
    leastContentWidth = width;
    leastContentHeight = height;
    juce::BorderSize<int> framed;

    if (auto* peer = getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            framed = *frame;

    const auto least = juce::Point<int> (width + framed.getLeftAndRight(), height + framed.getTopAndBottom());

    // Set only when it changes: setting the limits sets the window's bounds again.
    if (auto* limits = getConstrainer();
        width > 0 && limits != nullptr &&
        (limits->getMinimumWidth() != least.x || limits->getMinimumHeight() != least.y))
        setResizeLimits (least.x, least.y, 16384, 16384);
}
