#include "translation/EmbeddedSample.h"

#include "translation/text/MemoryBlockBase64.h"

#include <algorithm>

namespace thorne
{
namespace
{
// The embedded form counts bytes in 32 bits.
constexpr uint64_t largestEmbeddableSize = 0xffffffffu;

// A multiple of three, so that every piece but the last makes whole groups of characters. Its
// characters (128 KiB) are more than the document's write buffer holds, so that they go to the file
// as they are rather than through that buffer. Both live on the converting thread's stack (224 KiB
// of the 512 KiB the smallest default, macOS's, gives a thread): memory taken from the heap for each
// sample cost Windows' heap 5 % of a batch under Wine, and memory kept for a thread needs an owner
// that outlives its samples.
constexpr size_t pieceSize = 3 << 15;
constexpr size_t charactersSize = pieceSize / 3 * 4;
} // namespace

bool fitsTheEmbeddedCount (uint64_t size) noexcept
{
    return size <= largestEmbeddableSize;
}

size_t embeddedSampleLength (const SampleReader& reader) noexcept
{
    return memoryBlockBase64Length ((size_t) reader.getSize());
}

std::optional<size_t> writeEmbeddedSample (SampleReader& reader, TextSink& sink)
{
    // Taken for each sample: a heap keeps a block of this size for the next, on every system.
    char piece[pieceSize];
    char characters[charactersSize];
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

} // namespace thorne
