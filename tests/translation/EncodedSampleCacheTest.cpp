/*
 * Checks a cache that turns sample files into their embedded text and holds the texts up to a
 * bound in bytes. The tests write a sample, read it through the cache and compare the result with
 * the text encoded directly from the same bytes, so a stale text shows as a mismatch. Between
 * reads they change the file, overfill the cache or ask from several threads at once. The held
 * byte count tells whether a text was kept, which the returned text alone can't show.
 */
#include "translation/EncodedSampleCache.h"
#include "SampleBytes.h"
#include "TemporaryFolder.h"
#include "translation/EmbeddedSample.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace
{
std::string readThrough (thorne::EncodedSampleCache& cache, const juce::File& sample)
{
    juce::String text;
    // EXPECT rather than ASSERT, since a fatal GoogleTest assertion can't be used in a function
    // that returns a value.
    EXPECT_EQ (cache.read (sample, text), thorne::FileReadResult::read);
    return text.toStdString();
}

/** Writes the bytes over the file's own, keeping the file, and dates the change a second later than
    the file's last one: a file system's clock may not have moved on since the file was written. */
void rewriteInPlace (const juce::File& file, const std::string& bytes)
{
    // Taken before the file is opened for writing, as the write itself moves the time.
    const auto written = file.getLastModificationTime();
    {
        // The inner scope closes the stream, and so flushes it, before the time is set below; a
        // later flush could date the file anew.
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk() && out.setPosition (0) && out.truncate().wasOk());
        ASSERT_TRUE (out.write (bytes.data(), bytes.size()));
    }
    ASSERT_TRUE (file.setLastModificationTime (written + juce::RelativeTime::seconds (1)));
}

/** Sets the file's time of last change to one it had before, so that only its content tells. */
void keepModificationTime (const juce::File& file, const juce::Time& time)
{
    ASSERT_TRUE (file.setLastModificationTime (time));
}
} // namespace

TEST (EncodedSampleCache, GivesTheSameBytesAsReadingTheSampleEachTimeAndKeepsTheText)
{
    TemporaryFolder temp;
    const auto sample = temp / "Click.wav";
    const auto bytes = randomSampleBytes (100000, 1);
    writeTestFile (sample, bytes);
    thorne::EncodedSampleCache cache (4 << 20);

    EXPECT_EQ (readThrough (cache, sample), embedded (bytes));
    // The count is the text's length plus one: 100000 bytes give "100000." and 133334 characters,
    // so 133342 bytes are held.
    EXPECT_EQ (cache.heldBytes(), thorne::memoryBlockBase64Length (bytes.size()) + 1);
    EXPECT_EQ (readThrough (cache, sample), embedded (bytes));
}

TEST (EncodedSampleCache, ReadsAgainASampleThatChangedBetweenPresets)
{
    struct Change
    {
        const char* what;
        std::string bytes; // what the sample holds afterwards
        std::function<void (const juce::File& sample, const juce::File& folder)> make;
    };

    const auto before = randomSampleBytes (3000, 2);
    const auto after = randomSampleBytes (3000, 3);
    const Change changes[] = {
        { "rewritten in place, the same size", after,
          [&] (const juce::File& sample, const juce::File&) { rewriteInPlace (sample, after); } },
        { "grown", after + "x",
          [&] (const juce::File& sample, const juce::File&) { rewriteInPlace (sample, after + "x"); } },
        { "replaced by another file of the same size and time of change", after,
          [&] (const juce::File& sample, const juce::File& folder)
          {
              const auto time = sample.getLastModificationTime();
              const auto other = folder / "other.wav";
              // Both contents are 3000 bytes long and the time is copied, so path, size and time
              // of change all match the old file; a cache that compared just these would return
              // the old text.
              writeTestFile (other, after);
              keepModificationTime (other, time);
              ASSERT_TRUE (other.moveFileTo (sample));
          } },
    };

    for (const auto& change : changes)
    {
        TemporaryFolder temp;
        const auto sample = temp / "Click.wav";
        writeTestFile (sample, before);
        thorne::EncodedSampleCache cache (4 << 20);
        // The old text has to be read through the cache first, or the reads after the change would
        // have nothing outdated to meet.
        ASSERT_EQ (readThrough (cache, sample), embedded (before)) << change.what;

        change.make (sample, temp.get());
        EXPECT_EQ (readThrough (cache, sample), embedded (change.bytes)) << change.what;
        // The second read checks that the new text, not the old one, is what later calls get.
        EXPECT_EQ (readThrough (cache, sample), embedded (change.bytes)) << change.what;
    }
}

TEST (EncodedSampleCache, HoldsNoMoreThanItsBoundAndReadsTheRestEachTime)
{
    TemporaryFolder temp;
    const size_t bound = 64 << 10;
    thorne::EncodedSampleCache cache (bound);

    // Texts of about 5.3 KB: twelve fit in the bound; a sample larger than an eighth of it is never kept.
    for (unsigned i = 0; i < 20; ++i)
    {
        const auto sample = temp / ("Click " + juce::String (i) + ".wav");
        const auto bytes = randomSampleBytes (4000, i);
        writeTestFile (sample, bytes);
        EXPECT_EQ (readThrough (cache, sample), embedded (bytes));
        EXPECT_EQ (readThrough (cache, sample), embedded (bytes));
        EXPECT_LE (cache.heldBytes(), bound);
    }

    const auto held = cache.heldBytes();
    // A text takes 5340 bytes with its extra one, so twelve make 64080 of the 65536 allowed.
    // Eleven would make 58740, below the 59536 asked for here, so the cache must stay full and not
    // empty itself when it overflows.
    EXPECT_GT (held, bound - 6000);

    const auto large = temp / "Large.wav";
    // The sample is 8192 bytes, exactly an eighth of the bound, but its text is 10928 characters
    // long. Reading it must neither add to the held texts nor push any out.
    const auto bytes = randomSampleBytes (bound / 8, 99);
    writeTestFile (large, bytes);
    EXPECT_EQ (readThrough (cache, large), embedded (bytes));
    EXPECT_EQ (cache.heldBytes(), held);
}

TEST (EncodedSampleCache, ReadsASampleOnceForThreadsThatAskForItTogether)
{
    TemporaryFolder temp;
    const auto sample = temp / "Click.wav";
    const auto bytes = randomSampleBytes (1 << 20, 7);
    writeTestFile (sample, bytes);
    // An eighth of this bound is 3 MiB, well above the text of about 1.4 MB.
    thorne::EncodedSampleCache cache (24 << 20);

    // The presets of a folder, converted side by side, share their kit's samples: each thread's text is
    // the one text read, not a reading of its own.
    constexpr int threads = 4;
    std::vector<juce::String> texts (threads);
    std::vector<std::thread> converting;
    std::atomic<int> ready { 0 };

    for (int i = 0; i < threads; ++i)
        converting.emplace_back (
                [&, i]
                {
                    // Holds the threads back until the last has started, so that their reads
                    // overlap.
                    for (++ready; ready < threads;)
                        std::this_thread::yield();
                    EXPECT_EQ (cache.read (sample, texts[(size_t) i]), thorne::FileReadResult::read);
                });

    for (auto& thread : converting)
        thread.join();

    for (const auto& text : texts)
    {
        EXPECT_EQ (text.toStdString(), embedded (bytes));
        // Copies of a juce::String share one buffer, so equal addresses show a shared text where
        // equal contents would not.
        EXPECT_EQ (text.getCharPointer().getAddress(), texts[0].getCharPointer().getAddress());
    }
}

TEST (EncodedSampleCache, KeepsNothingOfASampleThatCannotBeRead)
{
    TemporaryFolder temp;
    thorne::EncodedSampleCache cache (4 << 20);
    juce::String text;

    EXPECT_EQ (cache.read (temp / "missing.wav", text), thorne::FileReadResult::unreadable);
    EXPECT_EQ (cache.read (temp.get(), text), thorne::FileReadResult::unreadable);
    EXPECT_EQ (cache.heldBytes(), 0u);
}
