#include "batch/PresetWalk.h"

#include <cstring>
#include <strings.h>

namespace thorne
{

PresetWalk::PresetWalk (const juce::File& root, const juce::File& excludedFolder)
    : walk (root, { false, excludedFolder })
{
}

bool PresetWalk::isPresetName (const char* name) noexcept
{
    static constexpr char extension[] = ".preset";
    constexpr size_t extensionLength = sizeof (extension) - 1;
    const auto length = std::strlen (name);
    return length >= extensionLength &&
           strncasecmp (name + length - extensionLength, extension, extensionLength) == 0;
}

bool PresetWalk::next()
{
    while (walk.next())
        if (isPresetName (walk.getName()))
            return true;

    return false;
}

} // namespace thorne
