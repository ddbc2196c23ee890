#include "files/platform/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>

// fontconfig 2.14 loses a few hundred bytes while it parses its configuration, once a process, which
// a ten-line program calling FcFontSort shows too; LeakSanitizer is told so in the sanitized build.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// Nor does it list the suppressions used as the program ends: its standard error holds its own lines.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
#endif
#endif

namespace thorne::platform
{
namespace
{
struct FontSetDeleter
{
    void operator() (FcFontSet* set) const { FcFontSetDestroy (set); }
};

using SortedFaces = std::unique_ptr<FcFontSet, FontSetDeleter>;

/** Every installed face in fontconfig's order of preference for the family, as the desktop's own
    programs choose their fallbacks. */
SortedFaces sortedFor (const juce::String& family)
{
    std::unique_ptr<FcPattern, decltype (&FcPatternDestroy)> pattern (FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString (pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*> (family.toRawUTF8()));
    FcConfigSubstitute (nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute (pattern.get());
    FcResult result = FcResultNoMatch;
    return SortedFaces (FcFontSort (nullptr, pattern.get(), FcFalse, nullptr, &result));
}

bool drawsAsOutlines (FcPattern* face, juce::juce_wchar character)
{
    FcCharSet* characters = nullptr;
    FcBool outline = FcFalse, colour = FcFalse;

    // A face of coloured bitmaps (emoji) draws nothing as an outline.
    return FcPatternGetCharSet (face, FC_CHARSET, 0, &characters) == FcResultMatch &&
           FcCharSetHasChar (characters, (FcChar32) character) &&
           FcPatternGetBool (face, FC_OUTLINE, 0, &outline) == FcResultMatch && outline &&
           ! (FcPatternGetBool (face, FC_COLOR, 0, &colour) == FcResultMatch && colour);
}

juce::String stringOf (FcPattern* face, const char* object)
{
    FcChar8* value = nullptr;
    return FcPatternGetString (face, object, 0, &value) == FcResultMatch
                   ? juce::String (juce::CharPointer_UTF8 (reinterpret_cast<const char*> (value)))
                   : juce::String();
}
} // namespace

std::vector<FontFace> facesDrawing (juce::juce_wchar character, const juce::String& family)
{
    // Sorting every face takes milliseconds; each family's order is taken once.
    static std::mutex lock;
    static std::map<juce::String, SortedFaces> sorted;
    const std::scoped_lock held (lock);
    auto& faces = sorted[family];

    if (faces == nullptr)
        faces = sortedFor (family);

    std::vector<FontFace> drawing;

    for (int i = 0; faces != nullptr && i < faces->nfont; ++i)
    {
        auto* face = faces->fonts[i];
        int index = 0;

        if (drawsAsOutlines (face, character))
        {
            FcPatternGetInteger (face, FC_INDEX, 0, &index);
            drawing.push_back ({ stringOf (face, FC_FAMILY), juce::File (stringOf (face, FC_FILE)), index });
        }
    }

    std::stable_partition (drawing.begin(), drawing.end(),
                           [&] (const FontFace& face) { return face.family.equalsIgnoreCase (family); });
    return drawing;
}

// FreeType maps every character itself.
std::optional<FaceGlyph> glyphBeyondTheFirstPlane (const FontFace&, juce::juce_wchar)
{
    return std::nullopt;
}

} // namespace thorne::platform
