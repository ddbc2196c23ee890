/*
 * Writes random samples to files and checks that streaming a file into a text sink gives the same
 * text, and reports the same length, as encoding its bytes in memory in one go.
 */
#include "translation/EmbeddedSample.h"
#include "TemporaryFolder.h"
#include "VectorLevels.h"
#include "translation/ClickSampleStore.h"
#include "translation/text/MemoryBlockBase64.h"

#include <gtest/gtest.h>

#include <random>

TEST (EmbeddedSample, StreamsASampleInPiecesIntoTheTextOfTheWholeSample)
{
    // Sizes around the 96 KiB pieces a sample is read in.
    constexpr size_t piece = 3 << 15;
    TemporaryFolder temp;
    std::mt19937 random (3);

    // The larger sizes end just before, on and just after a piece's edge; 2 * piece + 2 leaves a
    // last piece of two bytes, whose 16 bits don't divide into six-bit characters.
    for (size_t size : { (size_t) 0, (size_t) 1, (size_t) 2, piece - 1, piece, piece + 1, 2 * piece + 2 })
    {
        std::string bytes (size, '\0');
        for (auto& b : bytes)
            b = (char) random();
        const auto sample = temp / ("sample" + juce::String ((int) size));
        writeTestFile (sample, bytes);

        forEveryVectorLevel (
                [&]
                {
                    thorne::StringSink sink;
                    const auto written = thorne::writeEmbeddedSample (*thorne::openSampleFile (sample), sink);
                    EXPECT_EQ (written, sink.text.size()) << size;
                    EXPECT_TRUE (sink.text == thorne::memoryBlockBase64 (bytes.data(), bytes.size())) << size;
                });
    }
}
