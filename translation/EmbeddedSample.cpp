#include "translation/EmbeddedSample.h"

#include "translation/text/MemoryBlockBase64.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace thorne
{
namespace
{
// The embedded form counts bytes in 32 bits.
constexpr uint64_t largestEmbeddableSize = 0xffffffffu;

// A multiple of three, so that every piece but the last makes whole groups of characters.
constexpr size_t pieceSize = 3 << 18;

// The embedded text of a sample up to this size keeps its storage for the next sample read on the same
// thread, as the piece buffer is kept. A batch reads one sample after another; memory taken afresh
// from the system for each is paid for again at every first touch of its pages, and a heap that gives
// large blocks back when they are freed (Windows') takes them afresh for every sample.
constexpr size_t largestKeptText = 4u << 20;

/** The storage a previous sample's text took, if it was small enough to be kept, and how many bytes it
    holds; once its document has let go of it, it is written over instead of taking new memory. */
struct KeptText
{
    juce::String text;
    size_t capacity = 0;
};
} // namespace

struct SampleBuffersOfThisThread::Buffers
{
    std::unique_ptr<char[]> piece;      // one piece of a sample, as read
    std::unique_ptr<char[]> characters; // one piece's characters, as written into a document
    KeptText kept;
};

namespace
{
using Buffers = SampleBuffersOfThisThread::Buffers;

// The thread's buffers while a SampleBuffersOfThisThread lives on it: a plain pointer, which leaves
// nothing to destroy when the thread ends.
thread_local Buffers* buffersOfThisThread = nullptr;

/** The thread's buffers, or when it has none the ones given, which last for one sample. */
Buffers& buffersOr (Buffers& forOneSample)
{
    return buffersOfThisThread != nullptr ? *buffersOfThisThread : forOneSample;
}

char* pieceBufferOf (Buffers& buffers)
{
    if (buffers.piece == nullptr)
        buffers.piece.reset (new char[pieceSize]);
    return buffers.piece.get();
}

char* characterBufferOf (Buffers& buffers)
{
    if (buffers.characters == nullptr)
        buffers.characters.reset (new char[pieceSize / 3 * 4]);
    return buffers.characters.get();
}

/** A string with room for the bytes that nothing else shares: the thread's kept storage when it is free
    and large enough, otherwise new storage (of exactly that size, for a text of its own or a thread
    that keeps none). JUCE's preallocateBytes, asked to grow a string that is shared or too small, would
    first copy every byte the old storage holds. */
juce::String storageFor (size_t bytes, TextStorage storage)
{
    juce::String text;

    if (storage == TextStorage::reused && buffersOfThisThread != nullptr)
    {
        auto& kept = buffersOfThisThread->kept;

        if (kept.capacity >= bytes && kept.text.getReferenceCount() == 1)
        {
            text = std::move (kept.text);
        }
        else
        {
            // Room for the largest text kept, so that a larger sample later finds it too: pages never
            // written to take no memory, and a page once written is not taken afresh for the next.
            kept = { {}, std::max (bytes, largestKeptText) };
        }

        text.preallocateBytes (kept.capacity);
        return text;
    }

    text.preallocateBytes (bytes);
    return text;
}

/** Keeps the text's storage for the thread's next sample, when it keeps any and the text is small. */
void keepStorageOf (const juce::String& text, size_t bytes)
{
    if (buffersOfThisThread == nullptr)
        return;

    auto& kept = buffersOfThisThread->kept;
    kept = bytes <= largestKeptText ? KeptText { text, kept.capacity } : KeptText {};
}

/** Encodes the reader's bytes after the count written for the expected size; the number read. */
int64_t encodeInPieces (FileReader& reader, uint64_t expected, char* characters)
{
    Buffers forOneSample;
    auto* const piece = pieceBufferOf (buffersOr (forOneSample));
    uint64_t done = 0;

    while (done < expected)
    {
        const auto wanted = (size_t) std::min<uint64_t> (pieceSize, expected - done);
        const auto got = reader.read (piece, wanted);

        if (got < 0)
            return -1;

        characters = writeMemoryBlockBase64Characters (piece, (size_t) got, characters);
        done += (uint64_t) got;

        if ((size_t) got < wanted)
            break; // the end of the file, or of what it held when opened
    }

    *characters = 0;
    return (int64_t) done;
}
} // namespace

SampleBuffersOfThisThread::SampleBuffersOfThisThread()
{
    if (buffersOfThisThread == nullptr)
    {
        owned = std::make_unique<Buffers>();
        buffersOfThisThread = owned.get();
    }
}

SampleBuffersOfThisThread::~SampleBuffersOfThisThread()
{
    if (owned != nullptr)
        buffersOfThisThread = nullptr;
}

bool streamsWhenEmbedded (uint64_t size) noexcept
{
    return size <= largestEmbeddableSize && memoryBlockBase64Length ((size_t) size) + 1 > largestKeptText;
}

std::optional<size_t> writeEmbeddedSample (FileReader& reader, TextSink& sink)
{
    Buffers forOneSample;
    auto& buffers = buffersOr (forOneSample);
    auto* const piece = pieceBufferOf (buffers);
    auto* const characters = characterBufferOf (buffers);
    const auto expected = reader.getSize();

    char count[24];
    const auto countLength = (size_t) (writeMemoryBlockBase64Count ((size_t) expected, count) - count);
    sink.write (count, countLength);
    size_t written = countLength;

    for (uint64_t done = 0; done < expected;)
    {
        const auto wanted = (size_t) std::min<uint64_t> (pieceSize, expected - done);

        if (reader.read (piece, wanted) != (int64_t) wanted)
            return std::nullopt; // an error, or the end of a file that shrank since it was opened

        const auto length =
                (size_t) (writeMemoryBlockBase64Characters (piece, wanted, characters) - characters);
        sink.write (characters, length);
        written += length;
        done += wanted;
    }

    return written;
}

FileReadResult readEmbeddedSample (const juce::File& sample, juce::String& text)
{
    FileReader reader (sample);
    return readEmbeddedSample (reader, text);
}

FileReadResult readEmbeddedSample (FileReader& reader, juce::String& text, TextStorage storage)
{
    if (! reader.isOpen())
        return FileReadResult::unreadableAs (reader);

    const auto expected = reader.getSize();

    if (expected > largestEmbeddableSize)
        return FileReadResult::tooLarge;

    try
    {
        // Written straight into the string's own storage. JUCE strings end at their terminator and keep
        // no length of their own, so the text is complete once terminated.
        const auto bytes = memoryBlockBase64Length ((size_t) expected) + 1;
        auto encoded = storageFor (bytes, storage);
        auto* start = const_cast<char*> (encoded.getCharPointer().getAddress());
        auto* characters = writeMemoryBlockBase64Count ((size_t) expected, start);
        const auto read = encodeInPieces (reader, expected, characters);

        if (read < 0)
            return FileReadResult::unreadableAs (reader);

        // A file that shrank while it was read: the count must say how many bytes there are.
        if ((uint64_t) read != expected)
        {
            char count[24];
            const auto countLength = (size_t) (writeMemoryBlockBase64Count ((size_t) read, count) - count);
            std::memmove (start + countLength, characters, std::strlen (characters) + 1);
            std::memcpy (start, count, countLength);
        }

        if (storage == TextStorage::reused)
            keepStorageOf (encoded, bytes);

        text = std::move (encoded);
        return FileReadResult::read;
    }
    catch (const std::bad_alloc&)
    {
        return FileReadResult::unreadable;
    }
}

} // namespace thorne
