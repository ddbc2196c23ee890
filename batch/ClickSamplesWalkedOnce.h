#pragma once

#include "translation/ClickSampleStore.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace thorne
{

/** The samples on the file system, each clicks folder walked once, for a batch's threads: a batch searches
    the same folder for every sample that has moved, and each walk of its tree asks the system about every
    folder in it (on Windows a folder's identity, some 0.3 ms under Wine). A folder's files are listed at its
    first search and kept for the store's life, so one added to it meanwhile is not found. The lock is held
    only to find a folder's listing; threads match names against it side by side. Samples themselves are
    opened afresh for every preset, so a sample changed mid-batch reaches the presets that read it after. */
class ClickSamplesWalkedOnce final : public ClickSampleStore
{
public:
    std::unique_ptr<SampleReader> open (const juce::File& sample) const override;
    std::optional<OpenedSample> openSubstitute (const juce::File& clicksFolder,
                                                const juce::String& fileName) const override;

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
};

} // namespace thorne
