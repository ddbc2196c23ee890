#include "files/platform/Fonts.h"

namespace thorne::platform
{

// macOS names no fallback here.
std::vector<FontFace> facesDrawing (juce::juce_wchar, const juce::String&)
{
    return {};
}

// CoreText, which JUCE draws with on macOS, maps every character itself.
std::optional<FaceGlyph> glyphBeyondTheFirstPlane (const FontFace&, juce::juce_wchar)
{
    return std::nullopt;
}

} // namespace thorne::platform
