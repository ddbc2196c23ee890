#include "TemporaryFolder.h"
#include "translation/ClickSampleStore.h"
#include "translation/PresetTranslation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>

namespace
{
/** A sample reader that counts the bytes it is asked to read. */
struct ReadCounted final : thorne::SampleReader
{
    ReadCounted (std::unique_ptr<thorne::SampleReader> opened, std::atomic<uint64_t>& count)
        : reader (std::move (opened))
        , bytesRead (count)
    {
    }

    bool isOpen() const override { return reader->isOpen(); }
    bool foundNothing() const override { return reader->foundNothing(); }
    uint64_t getSize() const override { return reader->getSize(); }
    thorne::Outcome outcome() const override { return reader->outcome(); }

    int64_t read (char* buffer, size_t length) override
    {
        const auto read = reader->read (buffer, length);
        bytesRead += (uint64_t) std::max<int64_t> (read, 0);
        return read;
    }

    std::unique_ptr<thorne::SampleReader> reader;
    std::atomic<uint64_t>& bytesRead;
};

/** The samples on the disk, every byte read from them counted. */
struct CountedStore final : thorne::ClickSampleStore
{
    std::unique_ptr<thorne::SampleReader> open (const juce::File& sample) const override
    {
        return std::make_unique<ReadCounted> (thorne::clickSamplesOnDisk().open (sample), bytesRead);
    }

    std::optional<thorne::OpenedSample> openSubstitute (const juce::File& folder,
                                                        const juce::String& name) const override
    {
        auto found = thorne::clickSamplesOnDisk().openSubstitute (folder, name);
        if (found)
            found->reader = std::make_unique<ReadCounted> (std::move (found->reader), bytesRead);
        return found;
    }

    mutable std::atomic<uint64_t> bytesRead { 0 };
};

std::string randomBytes (size_t size)
{
    std::mt19937 random ((unsigned) size);
    std::string bytes (size, '\0');
    for (auto& byte : bytes)
        byte = (char) random();
    return bytes;
}
} // namespace

// The count a dry run gives for a document is the length of the document written, its sample's text
// counted from the sample's size alone, without a byte of the sample read.
TEST (CountedDocument, CountsTheBytesTheDocumentTakesWithoutReadingItsSample)
{
    TemporaryFolder temp;
    // Written as references in the document: "&" and every character outside ASCII.
    const auto escaped = juce::String::fromUTF8 ("& \xc3\xa9");
    const auto thorne1 = temp / "Thorne1", thorne2 = temp / ("Thorne2 " + escaped);
    constexpr size_t piece = 3 << 15; // the pieces a sample is read in

    writeTestFile (thorne1 / "Factory/Empty.wav", "");
    writeTestFile (thorne1 / "Factory/Short.wav", randomBytes (2));
    writeTestFile (thorne1 / "Factory/Pieces.wav", randomBytes (3 * piece + 1));
    writeTestFile (thorne1 / ("Factory/Tom " + escaped + ".wav"), randomBytes (1000));
    writeTestFile (thorne1 / "Moved/Elsewhere.wav", randomBytes (4097));

    const struct
    {
        const char* clickName;
        bool sampleRead; // whether a real document reads a sample
    } cases[] = {
        { "", false },
        { "Empty.wav", false },
        { "Short.wav", true },
        { "Pieces.wav", true },
        { "Tom & \xc3\xa9.wav", true }, // escaped in "clicksFiles" and "fullpath"
        { "Elsewhere.wav", true },      // substituted
        { "Missing.wav", false },
        { "User/../../Outside.wav", false }, // recorded inside, found nowhere
    };

    for (const auto& c : cases)
    {
        CountedStore store;
        const thorne::ConversionSettings settings { { thorne1, thorne2 }, &store };
        const thorne::ThorneOnePreset preset { std::vector<float> (800, 0.5f), c.clickName };
        const auto ignore = [] (const juce::String&) {};

        thorne::StringSink written;
        EXPECT_TRUE (thorne::writeTranslation (thorne::translatePreset (preset, settings, ignore), written));
        EXPECT_EQ (store.bytesRead > 0, c.sampleRead) << c.clickName;

        store.bytesRead = 0;
        thorne::CountingSink counted;
        EXPECT_TRUE (thorne::writeTranslation (thorne::translatePreset (preset, settings, ignore), counted));
        EXPECT_EQ (counted.bytes, written.text.size()) << c.clickName;
        EXPECT_EQ (store.bytesRead, 0u) << c.clickName;
    }
}
