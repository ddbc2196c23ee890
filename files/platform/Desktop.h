#pragma once

/** What the window asks of the operating system about the desktop it opens on, beside its fonts
    (Fonts.h). Implemented once per system (DesktopX11.cpp on Linux and the BSDs, DesktopWindows.cpp,
    DesktopOther.cpp for macOS). */
namespace thorne::platform
{

/** How much larger than at 96 dots an inch the desktop asks programs to draw their text, 1 when it
    asks nothing: on X11 the resource Xft.dpi over 96, or GDK_SCALE without it, times GDK_DPI_SCALE.
    Windows and macOS scale a program's windows themselves and give 1. */
double desktopTextScale();

/** Whether JUCE's windows on this system hand their repaints to the system only at the display's
    vertical blank (on Windows, DXGI's WaitForVBlank), so that a display that gives none, as Wine's,
    leaves them unpainted; elsewhere they repaint on a timer of their own. */
bool windowsPaintOnlyAtVerticalBlank();

} // namespace thorne::platform
