/*
 * Checks the encoder against short texts worked out in advance, then against JUCE's own encoding
 * and decoding of random bytes at the vector levels the helper runs.
 */
#include "translation/text/MemoryBlockBase64.h"
#include "VectorLevels.h"

#include <gtest/gtest.h>

#include <random>

TEST (MemoryBlockBase64, WritesTheCountThenSixBitsPerCharacter)
{
    EXPECT_EQ (thorne::memoryBlockBase64 ("", 0), "0.");
    EXPECT_EQ (thorne::memoryBlockBase64 ("abc", 3), "3.gI1X");
    EXPECT_EQ (thorne::memoryBlockBase64 ("\x01", 1), "1.A.");
    // Bits are taken lowest first: sixteen set bits give 63, 63 and a last group of four, 15,
    // written as "+", "+" and "O".
    EXPECT_EQ (thorne::memoryBlockBase64 ("\xff\xff", 2), "2.++O");
}

namespace
{
void expectTheTextOfJuceForSizesAroundEachStep()
{
    std::mt19937 random (4);

    // Small sizes and those around 28, 52 and 64 leave different remainders after whole steps.
    for (size_t size : { 1u,  2u,  3u,  4u,  5u,  6u,  7u,  8u,  9u,  10u, 11u,   12u,    13u,
                         14u, 27u, 28u, 29u, 51u, 52u, 53u, 63u, 64u, 65u, 1000u, 100001u })
    {
        std::string bytes (size, '\0');
        for (auto& b : bytes)
            b = (char) random();

        const auto text = thorne::memoryBlockBase64 (bytes.data(), bytes.size());
        const juce::MemoryBlock original (bytes.data(), bytes.size());
        EXPECT_EQ (text, original.toBase64Encoding().toStdString()) << size;

        juce::MemoryBlock decoded;
        ASSERT_TRUE (decoded.fromBase64Encoding (text)) << size;
        EXPECT_EQ (decoded, original) << size;
    }
}
} // namespace

TEST (MemoryBlockBase64, MatchesJuceAndDecodesWithJuce)
{
    forEveryVectorLevel (expectTheTextOfJuceForSizesAroundEachStep);
}
