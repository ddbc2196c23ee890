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
class SamplesOnDisk final : public ClickSampleStore
{
public:
    bool holdsFile (const juce::File& file) const override { return file.existsAsFile(); }

    std::optional<juce::File> findSubstitute (const juce::File& clicksFolder,
                                              const juce::String& fileName) const override
    {
        const Wildcard wildcard ("*" + fileName);

        // A file whose name is not UTF-8 could only be opened by a spelling that may name another one.
        for (FolderWalk walk (clicksFolder, { true, {} }); walk.next();)
            if (! walk.isFolder() && walk.hasExactName() &&
                wildcard.matches (decodeUtf8 (walk.getName(), std::strlen (walk.getName()))))
                return walk.getFile();

        return std::nullopt;
    }

    FileReadResult readEmbedded (const juce::File& sample, juce::String& text) const override
    {
        return readEmbeddedSample (sample, text);
    }
};
} // namespace

const ClickSampleStore& clickSamplesOnDisk()
{
    static const SamplesOnDisk samples;
    return samples;
}

} // namespace thorne
