#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>

namespace thorne
{

enum class FileReadResult
{
    read,
    unreadable, // missing, not a regular file, or an error while opening or reading it
    tooLarge    // larger than the caller can take: nothing was read
};

/** Reads a regular file whole, up to the length it had when opened; a file that shrinks meanwhile gives
    what was there. Anything else (a pipe, a device, a folder) is refused without waiting on it, so a
    stray special file in a library cannot stall a batch. */
FileReadResult readFileBytes (const juce::File& file, std::string& bytes, uint64_t largestSize);

} // namespace thorne
