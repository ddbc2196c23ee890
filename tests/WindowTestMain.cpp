#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    // JUCE treats a process as a standalone application once a factory is registered, and only then
    // installs its X11 error handlers; without them Xlib's default handler ends the test program at the
    // first harmless error from a display that has no window manager (as under Xvfb). The factory is
    // never called.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };

    // JUCE's message manager and string pool live for the whole test program.
    juce::ScopedJuceInitialiser_GUI juce;
    testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
