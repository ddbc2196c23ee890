/*
 * Finds and opens click samples on the file system, either at a given path or by searching a
 * folder. A search first lists the folder with folded names, then tries the matching files in that
 * order until one opens. Both ways end in openSampleFile, so the caller gets the same kind of
 * reader from either.
 */
#include "translation/ClickSampleStore.h"

#include "files/FileBytes.h"
#include "files/FolderWalk.h"
#include "files/Utf8Text.h"
#include "files/Wildcard.h"

#include <cstring>

namespace thorne
{
namespace
{
class SampleFile final : public SampleReader
{
public:
    explicit SampleFile (const juce::File& file)
        : reader (file)
    {
    }

    bool isOpen() const override { return reader.isOpen(); }
    bool foundNothing() const override { return reader.foundNothing(); }
    uint64_t getSize() const override { return reader.getSize(); }
    int64_t read (char* buffer, size_t length) override { return reader.read (buffer, length); }
    Outcome outcome() const override { return reader.outcome(); }

private:
    FileReader reader;
};

class SamplesOnDisk final : public ClickSampleStore
{
public:
    std::unique_ptr<SampleReader> open (const juce::File& sample) const override
    {
        return openSampleFile (sample);
    }

    // The folder is listed afresh for each search: a store for one translation keeps nothing.
    std::optional<OpenedSample> openSubstitute (const juce::File& clicksFolder,
                                                const juce::String& fileName) const override
    {
        return openFirstMatch (listSampleFiles (clicksFolder), fileName);
    }
};
} // namespace

const ClickSampleStore& clickSamplesOnDisk()
{
    static const SamplesOnDisk samples;
    return samples;
}

// Never returns null: a file that cannot be opened still gives a reader, and the caller must ask
// isOpen() before reading.
std::unique_ptr<SampleReader> openSampleFile (const juce::File& file)
{
    return std::make_unique<SampleFile> (file);
}

std::vector<ListedSample> listSampleFiles (const juce::File& clicksFolder)
{
    std::vector<ListedSample> files;

    for (FolderWalk walk (clicksFolder, { true, {} }); walk.next();)
        if (! walk.isFolder() && walk.hasExactName())
            files.push_back ({ foldForMatching (decodeUtf8 (walk.getName(), std::strlen (walk.getName()))),
                               walk.getFile() });

    return files;
}

std::optional<OpenedSample> openFirstMatch (const std::vector<ListedSample>& files,
                                            const juce::String& fileName)
{
    // The leading "*" lets a longer name match by its ending, so "Kick.wav" also finds "Hard
    // Kick.wav". An empty name would match every file.
    const Wildcard wildcard ("*" + fileName);

    // The names were folded when listed, hence matchesFolded. A reader that did not open is
    // destroyed before the next file is tried.
    for (const auto& listed : files)
        if (wildcard.matchesFolded (listed.foldedName))
            if (auto reader = openSampleFile (listed.file); reader->isOpen())
                return OpenedSample { listed.file, std::move (reader) };

    return std::nullopt;
}

} // namespace thorne
