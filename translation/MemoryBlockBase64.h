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

} // namespace thorne
