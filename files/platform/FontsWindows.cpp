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

/** The characters of the first plane a family draws, as GDI gives them; nullopt when the family is not
    installed. */
struct Coverage
{
    std::vector<std::pair<wchar_t, wchar_t>> ranges;
    bool installed = false;

    bool covers (juce::juce_wchar character) const
    {
        // GDI's ranges hold the first plane only; a family installed for the planes above is tried.
        if (character > 0xffff)
            return installed;

        return std::any_of (ranges.begin(), ranges.end(),
                            [&] (const auto& range)
                            { return character >= range.first && character <= range.second; });
    }
};

Coverage coverageOf (const std::wstring& family)
{
    Coverage coverage;
    LOGFONTW wanted {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    family.copy (wanted.lfFaceName, LF_FACESIZE - 1);
    auto* context = CreateCompatibleDC (nullptr);

    if (context == nullptr)
        return coverage;

    EnumFontFamiliesExW (
            context, &wanted,
            [] (const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int
            {
                *reinterpret_cast<bool*> (found) = true;
                return 0;
            },
            reinterpret_cast<LPARAM> (&coverage.installed), 0);

    if (auto* font = coverage.installed ? CreateFontIndirectW (&wanted) : nullptr)
    {
        auto* previous = SelectObject (context, font);

        if (const auto size = GetFontUnicodeRanges (context, nullptr); size > 0)
        {
            std::vector<char> bytes (size);
            auto* set = reinterpret_cast<GLYPHSET*> (bytes.data());

            if (GetFontUnicodeRanges (context, set) != 0)
                for (DWORD i = 0; i < set->cRanges; ++i)
                    coverage.ranges.emplace_back (
                            set->ranges[i].wcLow,
                            (wchar_t) (set->ranges[i].wcLow + set->ranges[i].cGlyphs - 1));
        }

        SelectObject (context, previous);
        DeleteObject (font);
    }

    DeleteDC (context);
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

        if (found->second.covers (character))
            drawing.push_back ({ juce::String (name.c_str()), {}, 0 });
    };

    add (family.toWideCharPointer());

    for (const auto* name : fallbackFamilies)
        if (! family.equalsIgnoreCase (name))
            add (name);

    return drawing;
}

} // namespace thorne::platform
