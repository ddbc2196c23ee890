// Feeds arbitrary bytes, as a preset's content, through reading, translating and writing one preset
// entirely in memory: no file is opened, and the click samples come from a small table, so each input
// costs only the conversion itself. Every written text must parse back into an element equal to the
// document it was written from (its sample's text as streamed into it), attribute by attribute and as
// text, and no sample name may open the sample kept outside the clicks folder.

#include "files/Wildcard.h"
#include "translation/PresetTranslation.h"
#include "translation/text/MemoryBlockBase64.h"
#include "translation/text/ThorneTwoWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

// libFuzzer's entry point.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace
{
const juce::File contentRoot ("/fuzz/Halvorn");
const juce::File clicks1 = contentRoot.getChildFile ("Thorne - Pellowin/Clicks");
const juce::File clicks2 = contentRoot.getChildFile ("Thorne2/Clicks");
const juce::File outsideSample = clicks1.getSiblingFile ("Outside.wav");

[[noreturn]] void fail (const char* what, const juce::String& detail)
{
    std::fprintf (stderr, "check failed: %s\n%s\n", what, detail.toRawUTF8());
    std::abort();
}

/** A sample's bytes in memory, read as a file would be. */
class BytesReader final : public thorne::SampleReader
{
public:
    explicit BytesReader (const std::string* sampleBytes)
        : bytes (sampleBytes)
    {
    }

    bool isOpen() const override { return bytes != nullptr; }
    bool foundNothing() const override { return bytes == nullptr; }
    uint64_t getSize() const override { return bytes != nullptr ? bytes->size() : 0; }
    thorne::Outcome outcome() const override
    {
        return bytes != nullptr ? thorne::Outcome() : thorne::Outcome::failed();
    }

    int64_t read (char* buffer, size_t length) override
    {
        const auto count = std::min (length, bytes->size() - position);
        std::memcpy (buffer, bytes->data() + position, count);
        position += count;
        return (int64_t) count;
    }

private:
    const std::string* bytes;
    size_t position = 0;
};

/** The clicks folder of the file-based target, as a table in the order a walk would meet its files:
    a sample where names say, one the search must find, a user's sample, and one outside the folder. */
class SamplesInMemory final : public thorne::ClickSampleStore
{
public:
    SamplesInMemory()
        : files { { clicks1.getChildFile ("Factory/Kick.wav"), "kick sample" },
                  { clicks1.getChildFile ("User/Mine.wav"), std::string ("mine\0sample", 11) },
                  { clicks1.getChildFile ("Moved/Snare.wav"), "snare sample" },
                  { outsideSample, "sample outside the clicks folder" } }
    {
    }

    std::unique_ptr<thorne::SampleReader> open (const juce::File& sample) const override
    {
        if (sample == outsideSample)
            fail ("a sample outside the clicks folder was opened", sample.getFullPathName());

        return std::make_unique<BytesReader> (find (sample));
    }

    std::optional<thorne::OpenedSample> openSubstitute (const juce::File& folder,
                                                        const juce::String& fileName) const override
    {
        const thorne::Wildcard wildcard ("*" + fileName);

        for (const auto& [file, bytes] : files)
            if (file.isAChildOf (folder) && wildcard.matches (file.getFileName()))
                return thorne::OpenedSample { file, std::make_unique<BytesReader> (&bytes) };

        return std::nullopt;
    }

    /** The embedded text of a sample in the table. */
    juce::String textOf (const juce::File& sample) const
    {
        const auto* bytes = find (sample);
        return juce::String (thorne::memoryBlockBase64 (bytes->data(), bytes->size()));
    }

private:
    const std::string* find (const juce::File& file) const
    {
        for (const auto& [path, bytes] : files)
            if (path == file)
                return &bytes;

        return nullptr;
    }

    std::vector<std::pair<juce::File, std::string>> files;
};

/** The same element: tag, attributes in order with their values as text, and children, recursively. */
void expectSameElement (const juce::XmlElement& written, const juce::XmlElement& parsed,
                        const juce::String& text)
{
    if (written.getTagName() != parsed.getTagName() ||
        written.getNumAttributes() != parsed.getNumAttributes() ||
        written.getNumChildElements() != parsed.getNumChildElements())
        fail ("the text parses into another element", written.getTagName() + "\n" + text);

    for (int i = 0; i < written.getNumAttributes(); ++i)
        if (written.getAttributeName (i) != parsed.getAttributeName (i) ||
            written.getAttributeValue (i) != parsed.getAttributeValue (i))
            fail ("an attribute does not read back as written",
                  written.getAttributeName (i) + "=" + written.getAttributeValue (i).quoted() + " read as " +
                          parsed.getAttributeName (i) + "=" + parsed.getAttributeValue (i).quoted());

    // Children by their links, not by index, which walks the list from its start each time.
    for (auto *w = written.getFirstChildElement(), *p = parsed.getFirstChildElement(); w != nullptr;
         w = w->getNextElement(), p = p->getNextElement())
        expectSameElement (*w, *p, text);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const SamplesInMemory samples;
    static const thorne::ConversionSettings settings { { clicks1, clicks2 }, &samples };

    const auto preset = thorne::readThorneOnePreset (data, size);

    if (! preset)
        return 0;

    const auto translation = thorne::translatePreset (*preset, settings, [] (const juce::String&) {});
    thorne::StringSink sink;

    if (! thorne::writeTranslation (translation, sink))
        fail ("a sample in memory could not be written whole", {});

    // The text streamed into the document is what the element would hold.
    if (const auto& streamed = translation.streamedSample)
        translation.document->getChildByName ("clickFile0")
                ->setAttribute (streamed->attribute, samples.textOf (streamed->source));

    const auto text = juce::String::fromUTF8 (sink.text.data(), (int) sink.text.size());
    const auto parsed = juce::XmlDocument::parse (text);

    if (parsed == nullptr)
        fail ("the written text does not parse as XML", text);

    expectSameElement (*translation.document, *parsed, text);
    return 0;
}
