#include "translation/MemoryBlockBase64.h"

#include <array>
#include <cstring>

namespace thorne
{
namespace
{
constexpr char alphabet[] = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

/** The two characters of every 12-bit value, laid out so that storing the 16-bit entry in memory puts
    the character of the low six bits first. Two lookups then make four characters. */
constexpr std::array<uint16_t, 4096> makePairTable()
{
    std::array<uint16_t, 4096> pairs {};
    for (size_t bits = 0; bits < pairs.size(); ++bits)
    {
        const auto first = (uint16_t) (uint8_t) alphabet[bits & 63];
        const auto second = (uint16_t) (uint8_t) alphabet[bits >> 6];
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        pairs[bits] = (uint16_t) (first | (second << 8));
#else
        pairs[bits] = (uint16_t) ((first << 8) | second);
#endif
    }
    return pairs;
}

constexpr auto pairs = makePairTable();

uint64_t loadLittleEndian64 (const uint8_t* bytes) noexcept
{
    uint64_t word;
    std::memcpy (&word, bytes, sizeof (word));
#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
    word = __builtin_bswap64 (word);
#endif
    return word;
}

/** Six bytes make eight characters; eight bytes are read, so two must follow the six. */
char* encodeSixBytes (const uint8_t* bytes, char* out) noexcept
{
    const auto bits = loadLittleEndian64 (bytes);
    std::memcpy (out + 0, &pairs[bits & 4095], 2);
    std::memcpy (out + 2, &pairs[(bits >> 12) & 4095], 2);
    std::memcpy (out + 4, &pairs[(bits >> 24) & 4095], 2);
    std::memcpy (out + 6, &pairs[(bits >> 36) & 4095], 2);
    return out + 8;
}

char* encodeThreeBytes (const uint8_t* bytes, char* out) noexcept
{
    const auto bits = (uint32_t) bytes[0] | ((uint32_t) bytes[1] << 8) | ((uint32_t) bytes[2] << 16);
    std::memcpy (out + 0, &pairs[bits & 4095], 2);
    std::memcpy (out + 2, &pairs[bits >> 12], 2);
    return out + 4;
}

size_t digitsOf (size_t value) noexcept
{
    size_t digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}
} // namespace

size_t memoryBlockBase64Length (size_t size) noexcept
{
    return digitsOf (size) + 1 + (size * 8 + 5) / 6;
}

char* writeMemoryBlockBase64 (const void* data, size_t size, char* out) noexcept
{
    const auto* bytes = static_cast<const uint8_t*> (data);

    // The count first, in decimal.
    auto* digit = out + digitsOf (size);
    out = digit;
    for (auto rest = size;; rest /= 10)
    {
        *--digit = (char) ('0' + rest % 10);
        if (rest < 10)
            break;
    }
    *out++ = '.';

    // Three bytes, read least significant first, make four characters.
    size_t i = 0;
    for (; i + 8 <= size; i += 6)
        out = encodeSixBytes (bytes + i, out);
    for (; i + 3 <= size; i += 3)
        out = encodeThreeBytes (bytes + i, out);

    // One trailing byte makes two characters, two make three; the missing bits count as zero.
    if (const auto rest = size - i; rest > 0)
    {
        uint32_t bits = bytes[i];
        if (rest == 2)
            bits |= (uint32_t) bytes[i + 1] << 8;

        *out++ = alphabet[bits & 63];
        *out++ = alphabet[(bits >> 6) & 63];
        if (rest == 2)
            *out++ = alphabet[(bits >> 12) & 63];
    }

    return out;
}

std::string memoryBlockBase64 (const void* data, size_t size)
{
    std::string text (memoryBlockBase64Length (size), '\0');
    [[maybe_unused]] const auto* end = writeMemoryBlockBase64 (data, size, text.data());
    jassert (end == text.data() + text.size());
    return text;
}

juce::String memoryBlockBase64String (const void* data, size_t size)
{
    // Written straight into the string's own storage, which preallocateBytes makes unique to it: a
    // sample of megabytes is encoded once and never copied. JUCE strings end at their terminator and
    // keep no length of their own, so the text is complete once terminated.
    const auto length = memoryBlockBase64Length (size);
    juce::String text;
    text.preallocateBytes (length + 1);
    auto* out = const_cast<char*> (text.getCharPointer().getAddress());
    *writeMemoryBlockBase64 (data, size, out) = 0;
    return text;
}

} // namespace thorne
