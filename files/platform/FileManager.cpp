#include "files/platform/FileManager.h"

namespace thorne::platform
{

bool showInFileManager (const juce::File& folder)
{
#if JUCE_LINUX || JUCE_BSD
    // The freedesktop desktops' opener, given the path as one argument: JUCE's own opener hands the
    // path to a shell in quotes, which would run whatever "$(...)" or "`...`" a folder's name holds.
    // The opener hands the folder on and ends; its process is kept until the next one, which reaps it.
    static juce::ChildProcess opener;
    return folder.isDirectory() &&
           opener.start (juce::StringArray { "xdg-open", folder.getFullPathName() }, 0);
#else
    // Explorer and the Finder are asked directly, with the path as it is.
    return folder.isDirectory() && folder.startAsProcess();
#endif
}

} // namespace thorne::platform
