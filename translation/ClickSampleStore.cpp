/*
 * Looks up click samples on disk in two ways. One store walks the folder tree at every search and
 * stops at the first match; the other lists the whole tree at a folder's first search and answers
 * that and later searches from the list. Both draw on the same walk, so they consider the same
 * files in the same order. Existence checks and reads keep no state, and the listing store passes
 * them to the shared disk store.
 */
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
    // The callback returns false to end the walk early, true to go on.
    for (FolderWalk walk (clicksFolder, { true, {} }); walk.next();)
        if (! walk.isFolder() && walk.hasExactName() &&
            ! found (decodeUtf8 (walk.getName(), std::strlen (walk.getName())), walk))
            return;
}

class SamplesOnDisk final : public ClickSampleStore
{
public:
    bool holdsFile (const juce::File& file) const override { return file.existsAsFile(); }

    std::optional<juce::File> findSubstitute (const juce::File& clicksFolder,
                                              const juce::String& fileName) const override
    {
        // The leading star lets a longer name match too: "Kick.wav" also finds "MyKick.wav".
        const Wildcard wildcard ("*" + fileName);
        std::optional<juce::File> substitute;

        forEachSampleFile (clicksFolder,
                           [&] (const juce::String& name, const FolderWalk& walk)
                           {
                               if (wildcard.matches (name))
                                   substitute = walk.getFile();
                               return ! substitute;
                           });

        return substitute;
    }

    FileReadResult readEmbedded (const juce::File& sample, juce::String& text) const override
    {
        return readEmbeddedSample (sample, text);
    }
};
} // namespace

const ClickSampleStore& clickSamplesOnDisk()
{
    // Built at the first call, which the language makes safe when several threads arrive together.
    static const SamplesOnDisk samples;
    return samples;
}

bool ClickSamplesWalkedOnce::holdsFile (const juce::File& file) const
{
    return clickSamplesOnDisk().holdsFile (file);
}

std::optional<juce::File> ClickSamplesWalkedOnce::findSubstitute (const juce::File& clicksFolder,
                                                                  const juce::String& fileName) const
{
    // Held through the walk as well as the search, so a second thread waits for a full listing
    // instead of searching one still being filled.
    const std::lock_guard<std::mutex> guard (lock);
    auto [listing, isNew] = listings.try_emplace (clicksFolder.getFullPathName());

    // A folder that yields no files keeps its empty listing, so it is not walked again either.
    if (isNew)
        forEachSampleFile (clicksFolder,
                           [&list = listing->second] (const juce::String& name, const FolderWalk& walk)
                           {
                               list.push_back ({ foldForMatching (name), walk.getFile() });
                               return true;
                           });

    const Wildcard wildcard ("*" + fileName);

    // The list keeps the walk's order, so the first hit is the earliest file walked.
    for (const auto& listed : listing->second)
        if (wildcard.matchesFolded (listed.foldedName))
            return listed.file;

    return std::nullopt;
}

FileReadResult ClickSamplesWalkedOnce::readEmbedded (const juce::File& sample, juce::String& text) const
{
    return clickSamplesOnDisk().readEmbedded (sample, text);
}

} // namespace thorne
