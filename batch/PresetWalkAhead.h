#pragma once

#include "batch/PresetWalk.h"

#include <chrono>
#include <memory>

namespace thorne
{

/** One item of the walk, as the batch takes it. */
struct WalkedEntry
{
    juce::File file;
    juce::String relativePath;
    bool folder = false, unreadable = false, exactName = true, presetName = false;
    Outcome whyUnreadable; // as the system said it, for an unreadable folder
};

/** Walks the source on a thread of its own, a few items ahead of the batch, and has the system read
    each preset file it meets into its cache, so that the thread converting it seldom waits for the
    disk (a library not in the cache, the first batch of the day, would otherwise make each thread
    wait at every preset, behind the documents being written to the same disk). Each folder is listed
    once, for both. A file system that stops answering holds up this thread only: the batch waits for
    the next item no longer than it asks, so it goes on logging what is done and hears a stop. Where
    reading ahead is not worth its calls (Windows, a file system in memory), the thread only walks. */
class PresetWalkAhead
{
public:
    PresetWalkAhead (const juce::File& source, platform::Handle excludedFolder);

    /** Ends the walk. A thread held up by the file system is left to end once it answers. */
    ~PresetWalkAhead();

    enum class Next
    {
        item,       // the next item is in the entry
        notYet,     // none came within the time asked
        ended,      // the walk is over
        outOfMemory // the walk could not have the memory for a folder's listing, or for an item
    };

    /** How the walk stands, with its next item when it has one. */
    struct Step
    {
        Next next;
        WalkedEntry entry;
    };

    /** The next item of the walk, waiting for it no longer than asked. */
    Step next (std::chrono::milliseconds longest);

private:
    struct Shared;

    static void walk (Shared& shared, const juce::File& source, platform::Handle excludedFolder);

    std::shared_ptr<Shared> shared; // with the thread, which may outlive this

    JUCE_DECLARE_NON_COPYABLE (PresetWalkAhead)
};

} // namespace thorne
