#pragma once

#include <cstddef>
#include <cstdint>

namespace thorne
{

/** The printable characters that an attribute value does not hold as themselves: the XML specials,
    and "^" and "`", which Thorne 2 files hold as references. Every other character from 32 to 126 is
    written as itself; every character below 32, 127 and every character above it as a reference.
    This list is the one statement of the rule: the byte table and every vector loop are built from it. */
constexpr char referencedPrintables[] = { '"', '&', '<', '>', '^', '`' };

constexpr bool isWrittenAsItself (uint8_t byte) noexcept
{
    if (byte < 32 || byte >= 127)
        return false;

    for (const auto special : referencedPrintables)
        if (byte == (uint8_t) special)
            return false;

    return true;
}

/** The end of the run of bytes written as themselves that starts at text; end is where the value
    ends. An embedded sample is megabytes of such bytes, so they are checked many at a time with the
    widest loops the vector level allows. */
const uint8_t* endOfPlainRun (const uint8_t* text, const uint8_t* end) noexcept;

} // namespace thorne
