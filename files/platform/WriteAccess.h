#pragma once

#include "files/Outcome.h"

#include <juce_core/juce_core.h>

/** Whether the process may make files in a folder, asked before anything is written there; apart from
    Platform.h, as only the window asks it, before a batch. */
namespace thorne::platform
{

/** Done when the process, as the user it acts for, may make files in the folder; failed with the
    system's reason (a read-only file system, a folder whose mode refuses the user) when it may not. */
Outcome canMakeFilesIn (const juce::File& folder);

} // namespace thorne::platform
