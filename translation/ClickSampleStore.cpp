#include "translation/ClickSampleStore.h"

#include "files/FolderWalk.h"
#include "files/Utf8Text.h"
#include "files/Wildcard.h"
#include "translation/EmbeddedSample.h"

#include <cstring>

namespace thorne
{
namespace
{
/** Every file below the folder that a sample can be read from, with its name, in the walk's order. A
    file whose name is not UTF-8 is left out: it could only be opened by a spelling that may name
    another one. */
template <typename Found>
void forEachSampleFile (const juce::File& clicksFolder, Found&& found)
{
    for (FolderWalk walk (clicksFolder, { true, {} }); walk.next();)
        if (! walk.isFolder() && walk.hasExactName() &&
            ! found (decodeUtf8 (walk.getName(), std::strlen (walk.getName())), walk))
            return;
}

/** Whether a sample can be embedded from the file: a regular file that opens for reading. */
bool canBeRead (const juce::File& file)
{
    return FileReader (file).isOpen();
}

/** The files below the folder that a sample can be read from, each name folded for matching. */
std::vector<ListedSample> listSampleFiles (const juce::File& clicksFolder)
{
    std::vector<ListedSample> files;
    forEachSampleFile (clicksFolder,
                       [&files] (const juce::String& name, const FolderWalk& walk)
                       {
                           files.push_back ({ foldForMatching (name), walk.getFile() });
                           return true;
                       });
    return files;
}

/** The substitute search: the first listed file whose name ends as the sample's (in any letter case,
    wildcards taken) and that can be read; one that cannot (a dangling link) is passed over. */
std::optional<juce::File> firstReadableMatch (const std::vector<ListedSample>& files,
                                              const juce::String& fileName)
{
    const Wildcard wildcard ("*" + fileName);

    for (const auto& listed : files)
        if (wildcard.matchesFolded (listed.foldedName) && canBeRead (listed.file))
            return listed.file;

    return std::nullopt;
}

class SamplesOnDisk final : public ClickSampleStore
{
public:
    bool holdsFile (const juce::File& file) const override { return file.existsAsFile(); }

    // The folder is listed afresh for each search: a store for one translation keeps nothing.
    std::optional<juce::File> findSubstitute (const juce::File& clicksFolder,
                                              const juce::String& fileName) const override
    {
        return firstReadableMatch (listSampleFiles (clicksFolder), fileName);
    }

    FileReadResult readEmbedded (const juce::File& sample, juce::String& text) const override
    {
        return readEmbeddedSample (sample, text);
    }

    bool streamsLargeSamples() const override { return true; }

    FileReadResult readOrOpenEmbedded (const juce::File& sample, juce::String& text,
                                       std::unique_ptr<FileReader>& streamed) const override
    {
        auto reader = std::make_unique<FileReader> (sample);

        if (! reader->isOpen() || ! streamsWhenEmbedded (reader->getSize()))
            return readEmbeddedSample (*reader, text);

        streamed = std::move (reader);
        return FileReadResult::read;
    }
};
} // namespace

const ClickSampleStore& clickSamplesOnDisk()
{
    static const SamplesOnDisk samples;
    return samples;
}

bool ClickSamplesWalkedOnce::holdsFile (const juce::File& file) const
{
    return clickSamplesOnDisk().holdsFile (file);
}

std::shared_ptr<ClickSamplesWalkedOnce::Listing>
ClickSamplesWalkedOnce::listingOf (const juce::File& clicksFolder) const
{
    std::shared_ptr<Listing> listing;
    {
        const std::lock_guard<std::mutex> guard (lock);
        auto& kept = listings[clicksFolder.getFullPathName()];

        if (kept == nullptr)
            kept = std::make_shared<Listing>();

        listing = kept;
    }

    // A second thread that needs the same folder meanwhile waits here for its listing, not for the lock.
    std::call_once (listing->listed,
                    [&clicksFolder, &files = listing->files] { files = listSampleFiles (clicksFolder); });

    return listing;
}

std::optional<juce::File> ClickSamplesWalkedOnce::findSubstitute (const juce::File& clicksFolder,
                                                                  const juce::String& fileName) const
{
    return firstReadableMatch (listingOf (clicksFolder)->files, fileName);
}

FileReadResult ClickSamplesWalkedOnce::readEmbedded (const juce::File& sample, juce::String& text) const
{
    return encodedTexts.read (sample, text);
}

FileReadResult ClickSamplesWalkedOnce::readOrOpenEmbedded (const juce::File& sample, juce::String& text,
                                                           std::unique_ptr<FileReader>& streamed) const
{
    return encodedTexts.read (sample, text, &streamed);
}

} // namespace thorne
