#include "files/platform/Fonts.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace thorne::platform
{
namespace
{
/** The families that Windows installs for the scripts and symbols its own interface font lacks, then
    those a Linux host gives a program under Wine; the first one installed that draws a character draws
    it. */
constexpr const wchar_t* fallbackFamilies[] = {
    L"Segoe UI",
    L"Segoe UI Symbol",
    L"Segoe UI Emoji",
    L"Segoe UI Historic",
    L"Yu Gothic UI",
    L"Meiryo UI",
    L"Microsoft YaHei UI",
    L"Microsoft JhengHei UI",
    L"Malgun Gothic",
    L"MS Gothic",
    L"SimSun",
    L"Nirmala UI",
    L"Leelawadee UI",
    L"Ebrima",
    L"Gadugi",
    L"Arial Unicode MS",
    L"DejaVu Sans",
    L"Noto Sans CJK JP",
    L"Droid Sans Fallback",
    L"WenQuanYi Micro Hei",
    L"IPAGothic",
    L"Symbola",
};

/** The characters of the first plane a family draws, as GDI gives them; none when the family is not
    installed. */
struct Coverage
{
    std::vector<std::pair<wchar_t, wchar_t>> ranges;
    bool installed = false;

    bool covers (juce::juce_wchar character) const
    {
        return std::any_of (ranges.begin(), ranges.end(),
                            [&] (const auto& range)
                            { return character >= range.first && character <= range.second; });
    }
};

/** A device context holding the family at a large size, released when it goes out of scope. */
class FamilyContext
{
public:
    explicit FamilyContext (const std::wstring& family, LONG height = 0)
        : context (CreateCompatibleDC (nullptr))
    {
        wanted.lfCharSet = DEFAULT_CHARSET;
        wanted.lfHeight = height;
        wanted.lfOutPrecision = OUT_OUTLINE_PRECIS;
        family.copy (wanted.lfFaceName, LF_FACESIZE - 1);
        font = context != nullptr ? CreateFontIndirectW (&wanted) : nullptr;
        previous = font != nullptr ? SelectObject (context, font) : nullptr;
    }

    ~FamilyContext()
    {
        if (previous != nullptr)
            SelectObject (context, previous);

        if (font != nullptr)
            DeleteObject (font);

        if (context != nullptr)
            DeleteDC (context);
    }

    HDC get() const { return font != nullptr ? context : nullptr; }
    LOGFONTW wanted {};

private:
    HDC context;
    HFONT font = nullptr;
    HGDIOBJ previous = nullptr;

    JUCE_DECLARE_NON_COPYABLE (FamilyContext)
};

uint32_t bigEndian (const std::vector<unsigned char>& bytes, size_t at, int count)
{
    uint32_t value = 0;

    for (int i = 0; i < count; ++i)
        value = (value << 8) | (at + (size_t) i < bytes.size() ? bytes[at + (size_t) i] : 0u);

    return value;
}

/** The glyph of the character in the face's table of characters to glyphs ('cmap'), from its
    subtable of whole code points (format 12), which GDI reads for the first plane only. */
uint32_t glyphInCharacterMap (const std::vector<unsigned char>& cmap, juce::juce_wchar character)
{
    const auto tables = bigEndian (cmap, 2, 2);

    for (uint32_t t = 0; t < tables; ++t)
    {
        const auto record = 4 + (size_t) t * 8;
        const auto subtable = (size_t) bigEndian (cmap, record + 4, 4);

        if (bigEndian (cmap, subtable, 2) != 12)
            continue;

        const auto groups = bigEndian (cmap, subtable + 12, 4);

        for (uint32_t g = 0; g < groups && subtable + 16 + (size_t) g * 12 + 12 <= cmap.size(); ++g)
        {
            const auto group = subtable + 16 + (size_t) g * 12;
            const auto first = bigEndian (cmap, group, 4);

            if ((uint32_t) character >= first && (uint32_t) character <= bigEndian (cmap, group + 4, 4))
                return bigEndian (cmap, group + 8, 4) + ((uint32_t) character - first);
        }
    }

    return 0;
}

std::optional<FaceGlyph> findGlyphBeyondTheFirstPlane (const std::wstring& family, juce::juce_wchar character)
{
    // At the size JUCE's own typeface measures with, so that the advance is its share of the height.
    FamilyContext held (family, -2048);
    constexpr DWORD cmapTag = 'c' | ('m' << 8) | ('a' << 16) | ((DWORD) 'p' << 24);
    TEXTMETRICW metrics {};

    if (held.get() == nullptr || GetTextMetricsW (held.get(), &metrics) == 0 || metrics.tmHeight <= 0)
        return std::nullopt;

    const auto size = GetFontData (held.get(), cmapTag, 0, nullptr, 0);

    if (size == GDI_ERROR || size == 0)
        return std::nullopt;

    std::vector<unsigned char> cmap (size);

    if (GetFontData (held.get(), cmapTag, 0, cmap.data(), size) != size)
        return std::nullopt;

    const auto glyph = glyphInCharacterMap (cmap, character);
    GLYPHMETRICS glyphMetrics {};
    const MAT2 identity { { 0, 1 }, { 0, 0 }, { 0, 0 }, { 0, 1 } };

    if (glyph == 0 || GetGlyphOutlineW (held.get(), glyph, GGO_METRICS | GGO_GLYPH_INDEX, &glyphMetrics, 0,
                                        nullptr, &identity) == GDI_ERROR)
        return std::nullopt;

    return FaceGlyph { (int) glyph, (float) glyphMetrics.gmCellIncX / (float) metrics.tmHeight };
}

Coverage coverageOf (const std::wstring& family)
{
    Coverage coverage;
    FamilyContext held (family);

    if (held.get() == nullptr)
        return coverage;

    // A font is made for any name, of the family that stands in for it: only one listed is installed.
    EnumFontFamiliesExW (
            held.get(), &held.wanted,
            [] (const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int
            {
                *reinterpret_cast<bool*> (found) = true;
                return 0;
            },
            reinterpret_cast<LPARAM> (&coverage.installed), 0);

    if (const auto size = coverage.installed ? GetFontUnicodeRanges (held.get(), nullptr) : 0; size > 0)
    {
        std::vector<char> bytes (size);
        auto* set = reinterpret_cast<GLYPHSET*> (bytes.data());

        if (GetFontUnicodeRanges (held.get(), set) != 0)
            for (DWORD i = 0; i < set->cRanges; ++i)
                coverage.ranges.emplace_back (set->ranges[i].wcLow,
                                              (wchar_t) (set->ranges[i].wcLow + set->ranges[i].cGlyphs - 1));
    }

    return coverage;
}
} // namespace

std::vector<FontFace> facesDrawing (juce::juce_wchar character, const juce::String& family)
{
    static std::mutex lock;
    static std::map<std::wstring, Coverage> known;
    const std::scoped_lock held (lock);
    std::vector<FontFace> drawing;
    auto add = [&] (const std::wstring& name)
    {
        auto found = known.find (name);

        if (found == known.end())
            found = known.emplace (name, coverageOf (name)).first;

        const FontFace face { juce::String (name.c_str()), {}, 0 };

        // GDI's ranges hold the first plane only; above it, the face's own table says.
        if (character > 0xffff ? found->second.installed && glyphBeyondTheFirstPlane (face, character)
                               : found->second.covers (character))
            drawing.push_back (face);
    };

    add (family.toWideCharPointer());

    for (const auto* name : fallbackFamilies)
        if (! family.equalsIgnoreCase (name))
            add (name);

    return drawing;
}

std::optional<FaceGlyph> glyphBeyondTheFirstPlane (const FontFace& face, juce::juce_wchar character)
{
    static std::mutex lock;
    static std::map<std::pair<juce::String, juce::juce_wchar>, std::optional<FaceGlyph>> found;
    const std::scoped_lock held (lock);
    const auto key = std::make_pair (face.family, character);

    if (const auto known = found.find (key); known != found.end())
        return known->second;

    return found[key] = findGlyphBeyondTheFirstPlane (face.family.toWideCharPointer(), character);
}

} // namespace thorne::platform
