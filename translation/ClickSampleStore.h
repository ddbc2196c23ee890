#pragma once

#include "files/FileBytes.h"

#include <juce_core/juce_core.h>

#include <optional>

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
        wildcard "*" + fileName, in the order of a folder walk. */
    virtual std::optional<juce::File> findSubstitute (const juce::File& clicksFolder,
                                                      const juce::String& fileName) const = 0;

    /** The sample's bytes in their embedded form (MemoryBlock Base64). */
    virtual FileReadResult readEmbedded (const juce::File& sample, juce::String& text) const = 0;
};

/** The samples on the file system. */
const ClickSampleStore& clickSamplesOnDisk();

} // namespace thorne
