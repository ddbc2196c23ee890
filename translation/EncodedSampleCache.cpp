#include "translation/EncodedSampleCache.h"

#include "translation/EmbeddedSample.h"
#include "translation/text/MemoryBlockBase64.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <new>
#include <vector>

namespace thorne
{
namespace
{
// A text that has not been asked for in this many asks is no longer in use: a cycle through a library's
// samples that is longer than this would not fit in any bound a batch can afford.
constexpr uint64_t unusedAfter = 4096;

bool sameFile (const platform::FileFacts& a, const platform::FileFacts& b)
{
    return a.size == b.size && a.modified == b.modified && a.volume == b.volume && a.node == b.node;
}
} // namespace

EncodedSampleCache::EncodedSampleCache (size_t mostHeld)
    : bound (mostHeld)
{
}

FileReadResult EncodedSampleCache::read (const juce::File& sample, juce::String& text,
                                         std::unique_ptr<FileReader>* streamed)
{
    auto opening = std::make_unique<FileReader> (sample, true);
    auto& reader = *opening;

    if (! reader.isOpen())
        return FileReadResult::unreadableAs (reader);

    const auto opened = reader.getFacts();

    if (streamed != nullptr && streamsWhenEmbedded (opened.size))
    {
        *streamed = std::move (opening);
        return FileReadResult::read;
    }

    const auto path = sample.getFullPathName();
    const auto bytes = memoryBlockBase64Length ((size_t) opened.size) + 1;
    bool keeping = false;
    {
        std::unique_lock<std::mutex> guard (lock);
        ++asked;

        // A sample another thread is reading is waited for: the threads take a folder's presets side by
        // side, and those share their kit's few samples.
        for (;;)
        {
            if (const auto found = held.find (path);
                found != held.end() && sameFile (found->second.facts, opened))
            {
                found->second.lastAsked = asked;
                text = found->second.text;
                return FileReadResult::read;
            }

            if (reading.count (path) == 0)
                break;

            readDone.wait (guard);
        }

        keeping = bytes <= bound / 8 && hasRoomFor (bytes);

        if (keeping)
            reading.insert (path);
    }

    // However the reading ends, a thread waiting for it looks again.
    const juce::ScopeGuard readingEnds { [this, &path, keeping]
                                         {
                                             if (! keeping)
                                                 return;
                                             {
                                                 const std::lock_guard<std::mutex> guard (lock);
                                                 reading.erase (path);
                                             }
                                             readDone.notify_all();
                                         } };

    // A text to be kept is read into storage of its own, which the cache then shares with the document:
    // storage reused from a larger sample would be held whole.
    const auto read =
            readEmbeddedSample (reader, text, keeping ? TextStorage::ofItsOwn : TextStorage::reused);

    if (read != FileReadResult::read || ! keeping)
        return read;

    // Kept only as the file was when opened: one that changed while it was read is read again next time
    // (one that shrank has a count of its own: the text is shorter).
    char count[24];
    const auto countLength = (size_t) (writeMemoryBlockBase64Count ((size_t) opened.size, count) - count);
    const auto now = reader.factsNow();

    if (! now || ! sameFile (*now, opened) || std::memcmp (text.toRawUTF8(), count, countLength) != 0)
        return read;

    {
        const std::lock_guard<std::mutex> guard (lock);
        keep (path, opened, text, bytes);
    }
    return read;
}

void EncodedSampleCache::keep (const juce::String& path, const platform::FileFacts& facts,
                               const juce::String& text, size_t bytes)
{
    try
    {
        // The text of a file that has changed since is of no more use; one another thread has just
        // kept for the same file stays (the threads read a sample side by side the first time).
        if (const auto old = held.find (path); old != held.end())
        {
            if (sameFile (old->second.facts, facts))
                return;

            heldTotal -= old->second.bytes;
            held.erase (old);
        }

        if (heldTotal + bytes > bound)
        {
            std::vector<std::map<juce::String, Held>::iterator> unused;

            for (auto entry = held.begin(); entry != held.end(); ++entry)
                if (isUnused (entry->second))
                    unused.push_back (entry);

            std::sort (unused.begin(), unused.end(),
                       [] (const auto& a, const auto& b)
                       { return a->second.lastAsked < b->second.lastAsked; });

            for (const auto& entry : unused)
            {
                if (heldTotal + bytes <= bound)
                    break;

                heldTotal -= entry->second.bytes;
                held.erase (entry);
            }
        }

        if (heldTotal + bytes > bound)
            return;

        held[path] = Held { facts, text, bytes, asked };
        heldTotal += bytes;
    }
    catch (const std::bad_alloc&)
    {
        // Not kept: the next preset reads the sample again.
    }
}

bool EncodedSampleCache::isUnused (const Held& entry) const
{
    return asked - entry.lastAsked > unusedAfter;
}

bool EncodedSampleCache::hasRoomFor (size_t bytes) const
{
    if (heldTotal + bytes <= bound)
        return true;

    size_t unused = 0;

    for (const auto& [path, entry] : held)
        if (isUnused (entry))
            unused += entry.bytes;

    return heldTotal - unused + bytes <= bound;
}

size_t EncodedSampleCache::heldBytes() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return heldTotal;
}

} // namespace thorne
