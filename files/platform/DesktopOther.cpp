#include "files/platform/Desktop.h"

namespace thorne::platform
{

// macOS scales a program's windows to the desktop's setting itself.
double desktopTextScale()
{
    return 1.0;
}

bool windowsPaintOnlyAtVerticalBlank()
{
    return false;
}

} // namespace thorne::platform
