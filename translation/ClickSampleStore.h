#pragma once

#include "files/FileBytes.h"
#include "translation/EncodedSampleCache.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace thorne
{

/** Where the click-sample step finds and reads samples: the file system when converting, a table in
    memory when the translation is fuzzed without touching a disk. */
class ClickSampleStore
{
public:
    virtual ~ClickSampleStore() = default;

    /** Whether something that is not a folder stands at the path. */
    virtual bool holdsFile (const juce::File& file) const = 0;

    /** The first file below the folder, at any depth and hidden ones included, whose name matches the
        wildcard "*" + fileName, in the order of a folder walk, and that is a regular file it can open:
        a match that cannot be read (a link that leads nowhere, a pipe) is passed over. */
    virtual std::optional<juce::File> findSubstitute (const juce::File& clicksFolder,
                                                      const juce::String& fileName) const = 0;

    /** The sample's bytes in their embedded form (MemoryBlock Base64). */
    virtual FileReadResult readEmbedded (const juce::File& sample, juce::String& text) const = 0;

    /** Whether the store streams the samples that streamsWhenEmbedded names into their documents. */
    virtual bool streamsLargeSamples() const { return false; }

    /** The same, or for a sample to be streamed into its document, the sample open (and the text left
        empty), for writeEmbeddedSample; by default always the text. */
    virtual FileReadResult readOrOpenEmbedded (const juce::File& sample, juce::String& text,
                                               std::unique_ptr<FileReader>& streamed) const
    {
        juce::ignoreUnused (streamed);
        return readEmbedded (sample, text);
    }
};

/** The samples on the file system. */
const ClickSampleStore& clickSamplesOnDisk();

/** A file below a clicks folder that a sample can be read from, as the substitute search lists it. */
struct ListedSample
{
    std::u32string foldedName; // folded once: every search matches it again
    juce::File file;
};

/** The samples on the file system, each clicks folder walked once, for a batch's threads: a batch searches
    the same folder for every sample that has moved, and each walk of its tree asks the system about every
    folder in it (on Windows a folder's identity, some 0.3 ms under Wine). A folder's files are listed at its
    first search and kept for the store's life, so one added to it meanwhile is not found. The lock is held
    only to find a folder's listing; threads match names against it side by side. Each sample's embedded text
    is kept while its file stays unchanged (EncodedSampleCache), so that the presets that share a sample read
    and encode it once. */
class ClickSamplesWalkedOnce final : public ClickSampleStore
{
public:
    /** The most memory the kept texts take: about thirty of the usual click samples of a few hundred
        kilobytes, and a quarter of the memory a batch may take beyond its fixed costs. */
    static constexpr size_t encodedTextsBound = 24u << 20;

    bool holdsFile (const juce::File& file) const override;
    std::optional<juce::File> findSubstitute (const juce::File& clicksFolder,
                                              const juce::String& fileName) const override;
    FileReadResult readEmbedded (const juce::File& sample, juce::String& text) const override;
    bool streamsLargeSamples() const override { return true; }
    FileReadResult readOrOpenEmbedded (const juce::File& sample, juce::String& text,
                                       std::unique_ptr<FileReader>& streamed) const override;

private:
    /** A folder's files, listed by the first search that needs them and never changed after. */
    struct Listing
    {
        std::once_flag listed;
        std::vector<ListedSample> files;
    };

    std::shared_ptr<Listing> listingOf (const juce::File& clicksFolder) const;

    mutable std::mutex lock;                                           // a batch converts on several threads
    mutable std::map<juce::String, std::shared_ptr<Listing>> listings; // by the clicks folder's path
    mutable EncodedSampleCache encodedTexts { encodedTextsBound };
};

} // namespace thorne
