#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

namespace thorne
{

/** What the converter reads from a Thorne 1 preset file.

    The file is little-endian: the magic "PHXF" at 0, the parameter count n (signed 32 bits) at 20,
    n single-precision values from 24, and the click-sample name length L (signed 32 bits) at
    40 + 4n, followed by L bytes of UTF-8 name. Everything else is ignored. */
struct ThorneOnePreset
{
    std::vector<float> parameters;

    /** The click-sample name's bytes, cut at its first zero byte; empty when the preset names no sample. */
    std::string clickSampleName;
};

/** True when the data begins with the four bytes "PHXF" (letter case matters). */
bool hasThorneOneMagic (const void* data, size_t size) noexcept;

/** How many bytes from the start of a file its preset layout takes, as far as the bytes read so far
    tell: the magic, then the header up to the parameter count, then the values up to the name length,
    then the name. Reading stops once the answer is no more than what was read, so a file is read only
    as far as it can be a preset: four bytes of a file without the magic, and never what follows the
    name. */
size_t thorneOnePresetLength (const void* data, size_t size) noexcept;

/** Reads a Thorne 1 preset from its whole file content. Returns nothing when the magic is wrong or when
    a count in the file is negative or reaches past the end of the data: such a file is not a preset the
    converter can read without guessing. */
std::optional<ThorneOnePreset> readThorneOnePreset (const void* data, size_t size);

} // namespace thorne
