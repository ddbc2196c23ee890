#include "translation/ThorneOnePreset.h"

#include <cstring>

namespace thorne
{
namespace
{
constexpr size_t parameterCountOffset = 20;
constexpr size_t firstParameterOffset = 24;

// After the values: a four-character code, eight unread bytes, a second code, then the name length.
constexpr size_t nameLengthAfterParameters = 16;
constexpr size_t nameAfterParameters = 20;

uint32_t readUint32 (const uint8_t* bytes, size_t offset) noexcept
{
    return juce::ByteOrder::littleEndianInt (bytes + offset);
}

int32_t readInt32 (const uint8_t* bytes, size_t offset) noexcept
{
    return (int32_t) readUint32 (bytes, offset);
}

float readFloat (const uint8_t* bytes, size_t offset) noexcept
{
    const auto bits = readUint32 (bytes, offset);
    float value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}
} // namespace

bool hasThorneOneMagic (const void* data, size_t size) noexcept
{
    return size >= 4 && std::memcmp (data, "PHXF", 4) == 0;
}

size_t thorneOnePresetLength (const void* data, size_t size) noexcept
{
    constexpr size_t magicLength = 4;

    if (size < magicLength)
        return magicLength;

    if (! hasThorneOneMagic (data, size))
        return size;

    if (size < firstParameterOffset)
        return firstParameterOffset;

    const auto* bytes = static_cast<const uint8_t*> (data);
    const auto count = readInt32 (bytes, parameterCountOffset);

    if (count < 0)
        return size;

    const auto nameStart = firstParameterOffset + 4u * (uint64_t) count + nameAfterParameters;

    if (size < nameStart)
        return (size_t) nameStart;

    const auto nameLength =
            readInt32 (bytes, (size_t) nameStart - nameAfterParameters + nameLengthAfterParameters);
    return nameLength < 0 ? size : (size_t) (nameStart + (uint64_t) nameLength);
}

std::optional<ThorneOnePreset> readThorneOnePreset (const void* data, size_t size)
{
    if (! hasThorneOneMagic (data, size) || size < firstParameterOffset)
        return std::nullopt;

    const auto* bytes = static_cast<const uint8_t*> (data);
    const auto count = readInt32 (bytes, parameterCountOffset);

    // 64-bit arithmetic: 4 * n cannot overflow, so a huge count is caught by the size test.
    const auto parametersEnd = (uint64_t) firstParameterOffset + 4u * (uint64_t) (int64_t) count;
    if (count < 0 || parametersEnd + nameAfterParameters > size)
        return std::nullopt;

    const auto nameLength = readInt32 (bytes, (size_t) parametersEnd + nameLengthAfterParameters);
    const auto nameStart = (size_t) parametersEnd + nameAfterParameters;
    if (nameLength < 0 || (uint64_t) nameStart + (uint64_t) nameLength > size)
        return std::nullopt;

    ThorneOnePreset preset;
    preset.parameters.reserve ((size_t) count);

    for (size_t i = 0; i < (size_t) count; ++i)
        preset.parameters.push_back (readFloat (bytes, firstParameterOffset + 4 * i));

    const auto* name = reinterpret_cast<const char*> (bytes + nameStart);
    preset.clickSampleName.assign (name, strnlen (name, (size_t) nameLength));
    return preset;
}

} // namespace thorne
