/*
 * Answers searches for moved samples in two steps: the lock guards only finding or adding a
 * folder's entry in the map, and the walk that fills the entry runs outside it, once.
 */
#include "batch/ClickSamplesWalkedOnce.h"

namespace thorne
{

std::unique_ptr<SampleReader> ClickSamplesWalkedOnce::open (const juce::File& sample) const
{
    return openSampleFile (sample);
}

std::shared_ptr<ClickSamplesWalkedOnce::Listing>
ClickSamplesWalkedOnce::listingOf (const juce::File& clicksFolder) const
{
    std::shared_ptr<Listing> listing;
    {
        const std::lock_guard<std::mutex> guard (lock);
        auto& kept = listings[clicksFolder.getFullPathName()];

        // A path not seen before gets a null pointer from the map; the listing made here stays
        // empty until the walk below.
        if (kept == nullptr)
            kept = std::make_shared<Listing>();

        listing = kept;
    }

    // A second thread that needs the same folder meanwhile waits here for its listing, not for the lock.
    std::call_once (listing->listed,
                    [&clicksFolder, &files = listing->files] { files = listSampleFiles (clicksFolder); });

    // The walk is complete by now, so callers read the files without the lock.
    return listing;
}

std::optional<OpenedSample> ClickSamplesWalkedOnce::openSubstitute (const juce::File& clicksFolder,
                                                                    const juce::String& fileName) const
{
    return openFirstMatch (listingOf (clicksFolder)->files, fileName);
}

} // namespace thorne
