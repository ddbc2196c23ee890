#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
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
    /** The first values of the file, no more than translatedParameterCount of them. */
    std::vector<float> parameters;

    /** The click-sample name's bytes, cut at its first zero byte; empty when the preset names no sample. */
    std::string clickSampleName;
};

/** The translation reads no value from index 784 on (the last single setting is at 783), so a preset
    keeps no more of them, whatever count its file declares: its memory stays that of any preset. */
constexpr size_t translatedParameterCount = 784;

/** The longest click-sample name a preset can hold. No system takes a longer path than Windows, whose
    long form holds 32,767 UTF-16 units, each written in at most three bytes of UTF-8: a file that
    declares a longer name cannot name a sample and is no preset a plug-in saved. */
constexpr size_t longestClickSampleName = 3 * 32767;

/** True when the data begins with the four bytes "PHXF" (letter case matters). */
bool hasThorneOneMagic (const void* data, size_t size) noexcept;

/** Reads up to length bytes at the offset into the buffer: the count read, fewer only where the file
    ends, or -1 on an error. */
using ReadAt = std::function<int64_t (uint64_t offset, char* buffer, size_t length)>;

struct [[nodiscard]] PresetReading
{
    enum class Outcome
    {
        read,
        notAPreset, // the magic is wrong, or a count is negative or reaches past the end of the file
        unreadable  // the file could not be read
    };

    Outcome outcome = Outcome::notAPreset;
    ThorneOnePreset preset;
};

/** Reads a Thorne 1 preset from a file of the size given, in one walk of its layout: only the bytes the
    preset needs are read (four of a file without the magic), the values past those the translation
    reads are stepped over, and nothing after the name is read. The file's size alone decides whether
    the declared layout fits: such a file is not a preset the converter can read without guessing. */
PresetReading readThorneOnePreset (uint64_t size, const ReadAt& readAt);

/** The same, from a file's content in memory; nothing when it is not a preset. */
std::optional<ThorneOnePreset> readThorneOnePreset (const void* data, size_t size);

} // namespace thorne
