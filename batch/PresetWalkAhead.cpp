#include "batch/PresetWalkAhead.h"

#include "batch/BatchThread.h"
#include "files/FileBytes.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>

namespace thorne
{
namespace
{
// Enough presets to cover a disk's delay for the few conversion threads; each costs the system only
// a small file's pages.
constexpr size_t readAheadDistance = 32;

// How long the batch waits for the walk to end when it is done with it, before leaving a thread that
// the file system holds up.
constexpr auto longestEnding = std::chrono::milliseconds (200);
} // namespace

struct PresetWalkAhead::Shared
{
    std::mutex lock;
    std::condition_variable changed;
    std::deque<WalkedEntry> ahead;
    bool ended = false, outOfMemory = false, stopping = false, finished = false;

    /** Waits for room ahead and puts the entry there; false once the batch is done with the walk. */
    bool add (WalkedEntry entry)
    {
        {
            std::unique_lock<std::mutex> guard (lock);
            changed.wait (guard, [this] { return stopping || ahead.size() < readAheadDistance; });

            if (stopping)
                return false;

            ahead.push_back (std::move (entry));
        }
        changed.notify_all();
        return true;
    }

    void end (bool memoryLacking)
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            ended = true;
            outOfMemory = memoryLacking;
        }
        changed.notify_all();
    }
};

void PresetWalkAhead::walk (Shared& shared, const juce::File& source, platform::Handle excludedFolder)
{
    // Where it is not worth it, the asking would cost three calls a preset (open, advice, close) for
    // nothing.
    const auto readIn = platform::isWorthReadingAhead (source);

    try
    {
        for (PresetWalk presets (source, excludedFolder); presets.next();)
        {
            WalkedEntry entry { presets.getFile(),      presets.getRelativePath(), presets.isFolder(),
                                presets.isUnreadable(), presets.hasExactName(),    presets.hasPresetName(),
                                presets.whyUnreadable() };

            // Only what the batch itself will open: a preset file with a name it can open it by.
            if (readIn && ! entry.folder && ! entry.unreadable && entry.exactName)
                if (const FileReader reader (entry.file); reader.isOpen())
                    reader.startReadingIn();

            if (! shared.add (std::move (entry)))
                return;
        }

        shared.end (false);
    }
    catch (const std::bad_alloc&)
    {
        shared.end (true);
    }
}

PresetWalkAhead::PresetWalkAhead (const juce::File& source, platform::Handle excludedFolder)
    : shared (std::make_shared<Shared>())
{
    // The thread holds its own handle of the folder left out, since it may outlive the batch's.
    const auto excluded = platform::duplicate (excludedFolder);

    try
    {
        startBatchThread (
                [state = shared, source, excluded]
                {
                    walk (*state, source, excluded);
                    platform::closeUnwritten (excluded);
                    {
                        const std::lock_guard<std::mutex> guard (state->lock);
                        state->finished = true;
                    }
                    state->changed.notify_all();
                })
                .detach();
    }
    catch (...)
    {
        // No thread, or no memory for it.
        platform::closeUnwritten (excluded);
        throw;
    }
}

PresetWalkAhead::~PresetWalkAhead()
{
    std::unique_lock<std::mutex> guard (shared->lock);
    shared->stopping = true;
    shared->changed.notify_all();
    shared->changed.wait_for (guard, longestEnding, [this] { return shared->finished; });
}

PresetWalkAhead::Step PresetWalkAhead::next (std::chrono::milliseconds longest)
{
    std::unique_lock<std::mutex> guard (shared->lock);
    shared->changed.wait_for (guard, longest, [this] { return ! shared->ahead.empty() || shared->ended; });

    if (shared->ahead.empty())
        return { ! shared->ended ? Next::notYet : shared->outOfMemory ? Next::outOfMemory : Next::ended, {} };

    Step step { Next::item, std::move (shared->ahead.front()) };
    shared->ahead.pop_front();
    guard.unlock();
    shared->changed.notify_all();
    return step;
}

} // namespace thorne
