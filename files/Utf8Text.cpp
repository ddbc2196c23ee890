/*
 * Makes valid text out of raw bytes, and a comparable form out of text, both by way of utf8proc.
 * The comparable form is handed out as whole code points, so code that steps through it by index
 * never lands inside a multi-byte character.
 */
#include "files/Utf8Text.h"

#include <utf8proc.h>

namespace thorne
{

juce::String decodeUtf8 (const char* bytes, size_t size)
{
    std::string valid;
    valid.reserve (size);

    const auto* text = reinterpret_cast<const utf8proc_uint8_t*> (bytes);
    auto remaining = (utf8proc_ssize_t) size;

    while (remaining > 0)
    {
        utf8proc_int32_t codePoint;
        const auto length = utf8proc_iterate (text, remaining, &codePoint);

        if (length > 0)
        {
            valid.append (reinterpret_cast<const char*> (text), (size_t) length);
            text += length;
            remaining -= length;
        }
        else
        {
            // Stepping over one byte only lets a valid character right after a broken sequence
            // survive: the bytes 41 C3 42 give "A", U+FFFD, "B".
            valid += "\xef\xbf\xbd"; // U+FFFD
            ++text;
            --remaining;
        }
    }

    return juce::String::fromUTF8 (valid.data(), (int) valid.size());
}

std::u32string foldForMatching (const juce::String& text)
{
    const auto* utf8 = reinterpret_cast<const utf8proc_uint8_t*> (text.toRawUTF8());
    utf8proc_uint8_t* folded = nullptr;
    // utf8proc allocates the folded buffer itself, and the caller must release it with free. A
    // negative length reports an error, which leaves the result empty.
    const auto length =
            utf8proc_map (utf8, (utf8proc_ssize_t) text.getNumBytesAsUTF8(), &folded,
                          (utf8proc_option_t) (UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));

    std::u32string result;

    if (length >= 0)
    {
        for (utf8proc_ssize_t i = 0; i < length;)
        {
            utf8proc_int32_t codePoint;
            i += utf8proc_iterate (folded + i, length - i, &codePoint);
            result.push_back ((char32_t) codePoint);
        }
    }

    std::free (folded);
    return result;
}

} // namespace thorne
