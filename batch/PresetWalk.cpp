#include "batch/PresetWalk.h"

#include <cstring>

namespace thorne
{
namespace
{
constexpr char asciiLower (char c) noexcept
{
    return c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c;
}
} // namespace

PresetWalk::PresetWalk (const juce::File& root, platform::Handle excludedFolder)
    : walk (root, { false, excludedFolder })
{
}

bool PresetWalk::isPresetName (const char* name) noexcept
{
    // The extension is ASCII, so letter case is folded byte by byte; a byte of a longer UTF-8
    // sequence never equals one of its letters.
    static constexpr char extension[] = ".preset";
    constexpr size_t extensionLength = sizeof (extension) - 1;
    const auto length = std::strlen (name);

    if (length < extensionLength)
        return false;

    const auto* ending = name + length - extensionLength;

    for (size_t i = 0; i < extensionLength; ++i)
        if (asciiLower (ending[i]) != extension[i])
            return false;

    return true;
}

bool PresetWalk::next()
{
    while (walk.next())
        if (walk.isUnreadable() || isPresetName (walk.getName()) ||
            (walk.isFolder() && ! walk.hasExactName()))
            return true;

    return false;
}

} // namespace thorne
