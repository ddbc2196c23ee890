#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace thorne
{

/** The text JUCE's MemoryBlock::toBase64Encoding makes and Thorne 2 reads back with
    MemoryBlock::fromBase64Encoding: the byte count in decimal, ".", then six bits per character taken
    from the least significant bit up, from the alphabet ".A-Za-z0-9+", without padding. It is not the
    Base64 of RFC 4648. */
std::string memoryBlockBase64 (const void* data, size_t size);

/** The number of characters of the text for this many bytes. */
size_t memoryBlockBase64Length (size_t size) noexcept;

/** The text in two parts, for bytes that arrive in pieces, written into memory the caller holds: the
    count ("n."), then the characters of each piece; each returns the end of what it wrote, and no
    terminator is added. Every piece but the last must hold a multiple of three bytes, since three bytes
    make four characters exactly. */
char* writeMemoryBlockBase64Count (size_t size, char* out) noexcept;
char* writeMemoryBlockBase64Characters (const void* data, size_t size, char* out) noexcept;

} // namespace thorne
