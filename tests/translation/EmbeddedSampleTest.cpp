#include "translation/EmbeddedSample.h"
#include "SampleBytes.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

TEST (EmbeddedSample, NeverWritesOverATextItsDocumentStillHolds)
{
    TemporaryFolder temp;
    const auto first = randomSampleBytes (5000, 1), second = randomSampleBytes (3000, 2);
    writeTestFile (temp / "First.wav", first);
    writeTestFile (temp / "Second.wav", second);
    const thorne::SampleBuffersOfThisThread buffers;

    // The first text is still held (as a document holds it) when the second is read: the second takes
    // storage of its own, which the thread then keeps and writes over once both are let go of.
    juce::String held, next;
    {
        thorne::FileReader reader (temp / "First.wav");
        ASSERT_EQ (thorne::readEmbeddedSample (reader, held), thorne::FileReadResult::read);
    }
    {
        thorne::FileReader reader (temp / "Second.wav");
        ASSERT_EQ (thorne::readEmbeddedSample (reader, next), thorne::FileReadResult::read);
    }
    EXPECT_EQ (held.toStdString(), embedded (first));
    EXPECT_EQ (next.toStdString(), embedded (second));

    const auto* const kept = next.getCharPointer().getAddress();
    held = {};
    next = {};
    thorne::FileReader reader (temp / "First.wav");
    ASSERT_EQ (thorne::readEmbeddedSample (reader, next), thorne::FileReadResult::read);
    EXPECT_EQ (next.toStdString(), embedded (first));
    EXPECT_EQ (next.getCharPointer().getAddress(), kept);
}

TEST (EmbeddedSample, ThreadsThatReadAndStreamSamplesEndWithoutFault)
{
    // Threads end here by the dozen, with and without buffers kept for them: a thread that kept memory
    // in its thread_local storage crashed now and then as it ended, on Windows (MinGW's runtime).
    TemporaryFolder temp;
    const auto bytes = randomSampleBytes (100000, 3);
    const auto sample = temp / "Click.wav";
    writeTestFile (sample, bytes);

    for (int round = 0; round < 4; ++round)
    {
        std::vector<std::thread> threads;
        std::vector<std::string> read (32), streamed (32);

        for (size_t i = 0; i < read.size(); ++i)
            threads.emplace_back (
                    [&, i]
                    {
                        std::optional<thorne::SampleBuffersOfThisThread> buffers;
                        if (i % 2 == 0)
                            buffers.emplace();

                        juce::String text;
                        if (thorne::readEmbeddedSample (sample, text) == thorne::FileReadResult::read)
                            read[i] = text.toStdString();

                        thorne::FileReader reader (sample);
                        thorne::StringSink sink;
                        if (thorne::writeEmbeddedSample (reader, sink))
                            streamed[i] = sink.text;
                    });

        for (auto& thread : threads)
            thread.join();

        for (size_t i = 0; i < read.size(); ++i)
        {
            EXPECT_EQ (read[i], embedded (bytes)) << i;
            EXPECT_EQ (streamed[i], embedded (bytes)) << i;
        }
    }
}
