#pragma once

#include "files/Outcome.h"

#include <juce_core/juce_core.h>

/** Opening a folder in the desktop's file manager; apart from Platform.h, as only the window asks it. */
namespace thorne::platform
{

/** What the desktop answered when asked to show a folder. */
struct [[nodiscard]] FileManagerAnswer
{
    Outcome started;    // failed, with the system's reason, when the folder or the opener could not be had
    int exitStatus = 0; // the opener's own status once it ended (128 and the signal's number for a
                        // signal); not 0 when it reported a failure
};

/** Asks the desktop to show the folder in its file manager and waits for the answer: on Linux and the
    BSDs the exit of xdg-open, which may come only once the file manager is closed (without a desktop
    of its own, it runs the file manager itself). So it is asked off the message thread. */
FileManagerAnswer showInFileManager (const juce::File& folder);

} // namespace thorne::platform
