#pragma once

/** What the window asks of the operating system about the desktop it opens on, beside its fonts
    (Fonts.h). Implemented once per system (DesktopX11.cpp on Linux and the BSDs, DesktopOther.cpp). */
namespace thorne::platform
{

/** How much larger than at 96 dots an inch the desktop asks programs to draw their text, 1 when it
    asks nothing: on X11 the resource Xft.dpi over 96, or GDK_SCALE without it, times GDK_DPI_SCALE.
    Windows and macOS scale a program's windows themselves and give 1. */
double desktopTextScale();

} // namespace thorne::platform
