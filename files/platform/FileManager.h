#pragma once

#include <juce_core/juce_core.h>

/** Opening a folder in the desktop's file manager; apart from Platform.h, as only the window asks it. */
namespace thorne::platform
{

/** Asks the desktop to show the folder in its file manager, without waiting for it; false when it
    could not be asked. */
bool showInFileManager (const juce::File& folder);

} // namespace thorne::platform
