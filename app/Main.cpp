#include "app/TamselApplication.h"

// JUCE's own entry point for each system (main, or WinMain on Windows).
START_JUCE_APPLICATION (TamselApplication)
