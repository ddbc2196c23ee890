#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

/** What the window asks of the operating system about its fonts: which of the installed faces draw a
    character. JUCE draws a text with one typeface; the window draws a character that typeface lacks
    with one of these. Implemented once per system (FontsFontconfig.cpp on Linux and the BSDs,
    FontsWindows.cpp through the system's fonts, FontsOther.cpp for macOS, which names none). */
namespace thorne::platform
{

/** An installed face: its family, and the file and the index in it that hold it. */
struct FontFace
{
    juce::String family;
    juce::File file;
    int index = 0;
};

/** The installed faces that draw the character as outlines, the best first; a face of the family
    given comes first when one draws it. Empty when none does, or the system says nothing. */
std::vector<FontFace> facesDrawing (juce::juce_wchar character, const juce::String& family);

/** A character's glyph in a face, and how far it advances the text, a share of the face's height. */
struct FaceGlyph
{
    int glyph = 0;
    float advance = 0.0f;
};

/** The glyph of a character beyond the first plane (an emoji) in the face, for a system whose text
    calls map none (Windows' GDI, which JUCE draws with there); nullopt where the face lacks it, and on
    the systems whose typefaces map every character themselves. */
std::optional<FaceGlyph> glyphBeyondTheFirstPlane (const FontFace& face, juce::juce_wchar character);

} // namespace thorne::platform
