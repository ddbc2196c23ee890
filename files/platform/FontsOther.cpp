#include "files/platform/Fonts.h"

namespace thorne::platform
{

// Systems without fontconfig (macOS, the BSDs' bare installations) name no fallback here.
std::vector<FontFace> facesDrawing (juce::juce_wchar, const juce::String&)
{
    return {};
}

// The typefaces JUCE draws with on these systems map every character themselves.
std::optional<FaceGlyph> glyphBeyondTheFirstPlane (const FontFace&, juce::juce_wchar)
{
    return std::nullopt;
}

} // namespace thorne::platform
