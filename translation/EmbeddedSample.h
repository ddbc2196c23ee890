#pragma once

#include "files/TextSink.h"
#include "translation/SampleReader.h"

#include <cstdint>
#include <optional>

namespace thorne
{

/** Whether a sample of this size can be embedded: the embedded form counts its bytes in 32 bits. */
bool fitsTheEmbeddedCount (uint64_t size) noexcept;

/** The length of the embedded text of the sample open in the reader, which follows from its size alone:
    what writeEmbeddedSample writes when it reads the sample whole. */
size_t embeddedSampleLength (const SampleReader& reader) noexcept;

/** Writes the embedded text (MemoryBlock Base64) of the sample open in the reader into the sink as the
    document is written, a piece at a time through a buffer of fixed size, so that a document takes the
    same memory whatever the size of its sample: the count for the size the sample had when opened,
    then its characters. The number of bytes written, or nothing when the sample could not be read
    whole (an error part-way, or a file that ended before that size): what was written is then not its
    text. */
[[nodiscard]] std::optional<size_t> writeEmbeddedSample (SampleReader& reader, TextSink& sink);

} // namespace thorne
