// thorne-window-bench CONTENT SOURCE DESTINATION
// Converts the library through the application's own panel in a window on the display, as a user's
// press of Convert does, and prints the seconds the batch took (start-up left out).

#include "panel/MainContentComponent.h"

#include <chrono>
#include <cstdio>

namespace
{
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
    panel->convertAllPresets();
    const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

    // What a user sees next: the window repaints with the whole log.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    window.clearContentComponent();

    std::printf ("%.6f\n", seconds);
    return 0;
}
