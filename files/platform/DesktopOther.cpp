#include "files/platform/Desktop.h"

namespace thorne::platform
{

// Windows and macOS scale a program's windows to the desktop's setting themselves.
double desktopTextScale()
{
    return 1.0;
}

} // namespace thorne::platform
