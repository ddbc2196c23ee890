#include "translation/ThorneOnePreset.h"

#include <cstring>

namespace thorne
{
namespace
{
constexpr uint64_t parameterCountOffset = 20;
constexpr uint64_t firstParameterOffset = 24;

// After the values: a four-character code, eight unread bytes, a second code, then the name length.
constexpr uint64_t nameLengthAfterParameters = 16;
constexpr uint64_t nameAfterParameters = 20;

/** One walk of the layout: each read is bounded by the file's size before it is made. */
class LayoutWalk
{
public:
    LayoutWalk (uint64_t fileSize, const ReadAt& read)
        : size (fileSize)
        , readAt (read)
    {
    }

    PresetReading read()
    {
        char magic[4];
        if (! fits (0, sizeof (magic)) || ! bytesAt (0, magic, sizeof (magic)) ||
            ! hasThorneOneMagic (magic, sizeof (magic)))
            return ended();

        int32_t count = 0;
        if (! fits (parameterCountOffset, 4) || ! int32At (parameterCountOffset, count) || count < 0)
            return ended();

        // 64-bit arithmetic: 4 * n cannot overflow, so a huge count is caught by the size test.
        const auto parametersEnd = firstParameterOffset + 4u * (uint64_t) count;
        int32_t nameLength = 0;
        if (! fits (parametersEnd, nameAfterParameters) ||
            ! int32At (parametersEnd + nameLengthAfterParameters, nameLength) || nameLength < 0 ||
            (size_t) nameLength > longestClickSampleName ||
            ! fits (parametersEnd + nameAfterParameters, (uint64_t) nameLength))
            return ended();

        if (! readValues (std::min ((size_t) count, translatedParameterCount)))
            return ended();

        std::string name ((size_t) nameLength, '\0');
        if (! bytesAt (parametersEnd + nameAfterParameters, name.data(), name.size()))
            return ended();

        name.resize (strnlen (name.data(), name.size()));
        reading.preset.clickSampleName = std::move (name);
        reading.outcome = PresetReading::Outcome::read;
        return std::move (reading);
    }

private:
    bool fits (uint64_t offset, uint64_t length) const noexcept
    {
        return offset <= size && length <= size - offset;
    }

    /** False when the bytes cannot all be had: an error makes the file unreadable, a file that ends
        early (it shrank since its size was taken) not a preset. */
    bool bytesAt (uint64_t offset, char* buffer, size_t length)
    {
        const auto got = readAt (offset, buffer, length);

        if (got < 0)
            failed = true;

        return got == (int64_t) length;
    }

    bool int32At (uint64_t offset, int32_t& value)
    {
        char bytes[4];
        if (! bytesAt (offset, bytes, sizeof (bytes)))
            return false;

        value = (int32_t) juce::ByteOrder::littleEndianInt (bytes);
        return true;
    }

    bool readValues (size_t count)
    {
        std::vector<char> bytes (4 * count);
        if (! bytesAt (firstParameterOffset, bytes.data(), bytes.size()))
            return false;

        auto& values = reading.preset.parameters;
        values.resize (count);

        for (size_t i = 0; i < count; ++i)
        {
            const auto bits = juce::ByteOrder::littleEndianInt (bytes.data() + 4 * i);
            std::memcpy (&values[i], &bits, sizeof (float));
        }

        return true;
    }

    PresetReading ended() const
    {
        return { failed ? PresetReading::Outcome::unreadable : PresetReading::Outcome::notAPreset, {} };
    }

    const uint64_t size;
    const ReadAt& readAt;
    PresetReading reading;
    bool failed = false;
};
} // namespace

bool hasThorneOneMagic (const void* data, size_t size) noexcept
{
    return size >= 4 && std::memcmp (data, "PHXF", 4) == 0;
}

PresetReading readThorneOnePreset (uint64_t size, const ReadAt& readAt)
{
    return LayoutWalk (size, readAt).read();
}

std::optional<ThorneOnePreset> readThorneOnePreset (const void* data, size_t size)
{
    const ReadAt inMemory = [data, size] (uint64_t offset, char* buffer, size_t length) -> int64_t
    {
        if (offset >= size || length == 0)
            return 0;

        const auto available = (size_t) std::min<uint64_t> (length, size - offset);
        std::memcpy (buffer, static_cast<const char*> (data) + offset, available);
        return (int64_t) available;
    };
    auto reading = readThorneOnePreset (size, inMemory);

    if (reading.outcome != PresetReading::Outcome::read)
        return std::nullopt;

    return std::move (reading.preset);
}

} // namespace thorne
