#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#if JUCE_LINUX
#include <dlfcn.h>
#endif

int main (int argc, char** argv)
{
    // JUCE treats a process as a standalone application once a factory is registered, and only then
    // installs its X11 error handlers; without them Xlib's default handler ends the test program at the
    // first harmless error from a display that has no window manager (as under Xvfb). The factory is
    // never called.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };

#if JUCE_LINUX
    // JUCE loads the X libraries itself and unloads them as it shuts down, which unmaps the memory
    // that holds their own allocations' pointers, so that LeakSanitizer takes what the display's
    // connection still owns for leaks. Kept loaded, the libraries unload only with the program.
    for (const auto* library : { "libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXinerama.so.1",
                                 "libXrender.so.1", "libXrandr.so.2" })
        dlopen (library, RTLD_LAZY | RTLD_NODELETE);
#endif

    // JUCE's message manager and string pool live for the whole test program.
    juce::ScopedJuceInitialiser_GUI juce;
    testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
