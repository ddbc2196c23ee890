#include "files/platform/Desktop.h"

#include <juce_core/juce_core.h>

#include <dlfcn.h>

namespace thorne::platform
{
namespace
{
/** The X server's resources, as `xrdb -query` lists them; empty without a display. The X library is
    loaded as JUCE loads it, at run time, so that the command line needs none. */
juce::String xResources()
{
    auto* library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

    if (library == nullptr)
        return {};

    using OpenDisplay = void* (*) (const char*);
    using ResourceString = char* (*) (void*);
    using CloseDisplay = int (*) (void*);
    const auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (library, "XOpenDisplay"));
    const auto resourceString = reinterpret_cast<ResourceString> (dlsym (library, "XResourceManagerString"));
    const auto closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (library, "XCloseDisplay"));
    juce::String resources;

    if (openDisplay != nullptr && resourceString != nullptr && closeDisplay != nullptr)
    {
        if (auto* display = openDisplay (nullptr))
        {
            if (const auto* text = resourceString (display))
                resources = juce::String (juce::CharPointer_UTF8 (text));

            closeDisplay (display);
        }
    }

    dlclose (library);
    return resources;
}

/** The resource's value, 0 when it is not set or not a number. */
double resourceValue (const juce::String& resources, const juce::String& name)
{
    for (const auto& line : juce::StringArray::fromLines (resources))
        if (line.upToFirstOccurrenceOf (":", false, false).trim() == name)
            return line.fromFirstOccurrenceOf (":", false, false).trim().getDoubleValue();

    return 0.0;
}

double environmentValue (const char* name)
{
    const auto* value = getenv (name);
    return value != nullptr ? juce::String (value).getDoubleValue() : 0.0;
}
} // namespace

double desktopTextScale()
{
    // GTK's own scaled desktops set Xft.dpi to the window scale's 96 dots times the scale.
    const auto dpi = resourceValue (xResources(), "Xft.dpi");
    const auto windowScale = environmentValue ("GDK_SCALE");
    const auto textScale = environmentValue ("GDK_DPI_SCALE");
    const auto scale = dpi > 0.0 ? dpi / 96.0 : windowScale >= 1.0 ? std::floor (windowScale) : 1.0;
    return juce::jlimit (0.5, 8.0, scale * (textScale > 0.0 ? textScale : 1.0));
}

bool windowsPaintOnlyAtVerticalBlank()
{
    return false;
}

} // namespace thorne::platform
