#include "translation/text/NumberForm.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace thorne
{

size_t formatNumber (double value, char* buffer) noexcept
{
    // printf prints a NaN with its sign bit as "-nan"; Thorne 2 files carry a plain "nan" for all of them.
    if (std::isnan (value))
    {
        std::memcpy (buffer, "nan", 3);
        return 3;
    }

    // A whole number below 2^53 has at most 16 digits, so "%.20g" writes all of them, with no point and
    // no exponent: the integer form gives the same text for far fewer instructions. A preset's flags,
    // gains in decibels and zeros are such numbers.
    if (std::fabs (value) < 0x1p53 && std::trunc (value) == value)
    {
        auto* end = buffer;

        if (std::signbit (value))
            *end++ = '-';

        return (size_t) (std::to_chars (end, buffer + maxNumberFormLength, (uint64_t) std::fabs (value)).ptr -
                         buffer);
    }

    // to_chars with a precision is defined as printf's %.*g, correctly rounded, and does not
    // depend on the C locale.
    const auto result =
            std::to_chars (buffer, buffer + maxNumberFormLength, value, std::chars_format::general, 20);
    return (size_t) (result.ptr - buffer);
}

juce::String formatNumber (double value)
{
    char buffer[maxNumberFormLength];
    const auto length = formatNumber (value, buffer);

    // From a range of UTF-8 the string is one copy; from a char pointer JUCE converts it a character
    // at a time, counting them first. The number form is plain ASCII, and UTF-8 as it stands.
    return juce::String (juce::CharPointer_UTF8 (buffer), juce::CharPointer_UTF8 (buffer + length));
}

void setNumberAttribute (juce::XmlElement& element, const juce::Identifier& name, double value)
{
    element.setAttribute (name, formatNumber (value));
}

} // namespace thorne
