#pragma once

#include "translation/SampleReader.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace thorne
{

/** A sample a store opened, and the file it was opened at. */
struct OpenedSample
{
    juce::File file;
    std::unique_ptr<SampleReader> reader;
};

/** Where the click-sample step finds and opens samples: the file system when converting, a table in
    memory when the translation is fuzzed without touching a disk. */
class ClickSampleStore
{
public:
    virtual ~ClickSampleStore() = default;

    /** The sample at its place, opened; never nothing. */
    virtual std::unique_ptr<SampleReader> open (const juce::File& sample) const = 0;

    /** The first file below the folder, at any depth and hidden ones included, whose name matches the
        wildcard "*" + fileName, in the order of a folder walk, and that opens as a regular file, opened:
        a match that cannot be read (a link that leads nowhere, a pipe) is passed over. */
    virtual std::optional<OpenedSample> openSubstitute (const juce::File& clicksFolder,
                                                        const juce::String& fileName) const = 0;
};

/** The samples on the file system, each clicks folder listed afresh for every search. */
const ClickSampleStore& clickSamplesOnDisk();

/** A sample file on the file system, opened. */
std::unique_ptr<SampleReader> openSampleFile (const juce::File& file);

/** A file below a clicks folder that a sample can be read from, as the substitute search lists it. */
struct ListedSample
{
    std::u32string foldedName; // folded once: every search matches it again
    juce::File file;
};

/** The files below the folder that a sample can be read from, in the walk's order, each name folded for
    matching. A file whose name is not UTF-8 is left out: it could only be opened by a spelling that may
    name another one. */
std::vector<ListedSample> listSampleFiles (const juce::File& clicksFolder);

/** The substitute search over a listing: the first file whose name ends as the sample's (in any letter
    case, wildcards taken) that opens as a regular file, opened; one that does not (a dangling link) is
    passed over. */
std::optional<OpenedSample> openFirstMatch (const std::vector<ListedSample>& files,
                                            const juce::String& fileName);

} // namespace thorne
