#include "files/platform/Fonts.h"

namespace thorne::platform
{

// Systems without fontconfig (macOS, the BSDs' bare installations) name no fallback here.
std::vector<FontFace> facesDrawing (juce::juce_wchar, const juce::String&)
{
    return {};
}

} // namespace thorne::platform
