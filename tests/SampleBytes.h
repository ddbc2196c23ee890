#pragma once

#include "translation/text/MemoryBlockBase64.h"

#include <random>
#include <string>

/** A sample's bytes of the size, the same for the same seed. */
inline std::string randomSampleBytes (size_t size, unsigned seed)
{
    std::mt19937 random (seed);
    std::string bytes (size, '\0');
    for (auto& each : bytes)
        each = (char) random();
    return bytes;
}

/** The text that embeds the bytes in a document. */
inline std::string embedded (const std::string& bytes)
{
    return thorne::memoryBlockBase64 (bytes.data(), bytes.size());
}
