// thorne-window-bench CONTENT SOURCE DESTINATION
// Converts the library through the application's own panel in a window on the display, as a user's
// press of Convert does, and prints the seconds the batch took (start-up left out) and the longest
// time the message thread went without running a timer's callback meanwhile: how long the window
// could not repaint or answer.

#include "panel/MainContentComponent.h"

#include <chrono>
#include <cstdio>

namespace
{
/** Notes the longest time between two of its callbacks, which the message thread runs. */
class GapMeter : private juce::Timer
{
public:
    GapMeter()
    {
        last = juce::Time::getMillisecondCounterHiRes();
        startTimer (5);
    }

    double longestSeconds() const { return longest / 1000.0; }

private:
    void timerCallback() override
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();
        longest = std::max (longest, now - last);
        last = now;
    }

    double last = 0.0, longest = 0.0;
};

juce::FilenameComponent& picker (juce::Component& panel, const juce::String& name)
{
    for (auto* c : panel.getChildren())
        if (auto* chooser = dynamic_cast<juce::FilenameComponent*> (c);
            chooser != nullptr && c->getName() == name)
            return *chooser;

    std::fprintf (stderr, "the panel has no picker %s\n", name.toRawUTF8());
    std::exit (1);
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 4)
    {
        std::fprintf (stderr, "usage: thorne-window-bench CONTENT SOURCE DESTINATION\n");
        return 2;
    }

    // Registering a factory makes JUCE install its X11 error handlers; it is never called.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI juce;

    const auto here = juce::File::getCurrentWorkingDirectory();
    auto panel = std::make_unique<MainContentComponent> (here.getChildFile (argv[1]));
    juce::DocumentWindow window ("ThornePresetConverter", juce::Colours::lightgrey,
                                 juce::DocumentWindow::allButtons);
    window.setContentNonOwned (panel.get(), true);
    window.setVisible (true);

    picker (*panel, "fileChooser1")
            .setCurrentFile (here.getChildFile (argv[2]), false, juce::sendNotificationAsync);
    picker (*panel, "fileChooser2")
            .setCurrentFile (here.getChildFile (argv[3]), false, juce::sendNotificationAsync);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

    const auto start = std::chrono::steady_clock::now();
    GapMeter gaps;
    panel->convertAllPresets();

    while (panel->isConverting())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);

    const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

    // What a user sees next: the window repaints with the whole log.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    window.clearContentComponent();

    std::printf ("%.6f %.6f\n", seconds, gaps.longestSeconds());
    return 0;
}
