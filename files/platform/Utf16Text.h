#pragma once

#include <cstdint>
#include <string>

/** UTF-16 text, as Windows names files and hands over arguments, turned into UTF-8 without a loss:
    only the Windows files (PlatformWindows.cpp, ProcessWindows.cpp, ...) include it. */
namespace thorne::platform
{

/** The UTF-8 of the UTF-16 units. An unpaired surrogate, which Windows lets a name or an argument hold,
    becomes the byte 0xFF, which UTF-8 never holds, so the text is refused wherever it is checked as
    UTF-8 instead of turning into U+FFFD and naming something else. */
inline std::string utf8Of (const wchar_t* text, size_t length)
{
    std::string result;
    result.reserve (length);

    const auto put = [&result] (unsigned char byte) { result.push_back ((char) byte); };

    for (size_t i = 0; i < length; ++i)
    {
        auto c = (char32_t) (uint16_t) text[i];
        const auto next = i + 1 < length ? (char32_t) (uint16_t) text[i + 1] : 0;

        if (c >= 0xd800 && c < 0xdc00 && next >= 0xdc00 && next < 0xe000)
        {
            c = 0x10000 + ((c - 0xd800) << 10) + (next - 0xdc00);
            ++i;
        }

        if (c >= 0xd800 && c < 0xe000)
            put (0xff);
        else if (c < 0x80)
            put ((unsigned char) c);
        else if (c < 0x800)
        {
            put ((unsigned char) (0xc0 | (c >> 6)));
            put ((unsigned char) (0x80 | (c & 0x3f)));
        }
        else if (c < 0x10000)
        {
            put ((unsigned char) (0xe0 | (c >> 12)));
            put ((unsigned char) (0x80 | ((c >> 6) & 0x3f)));
            put ((unsigned char) (0x80 | (c & 0x3f)));
        }
        else
        {
            put ((unsigned char) (0xf0 | (c >> 18)));
            put ((unsigned char) (0x80 | ((c >> 12) & 0x3f)));
            put ((unsigned char) (0x80 | ((c >> 6) & 0x3f)));
            put ((unsigned char) (0x80 | (c & 0x3f)));
        }
    }

    return result;
}

} // namespace thorne::platform
