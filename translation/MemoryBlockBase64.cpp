#include "translation/MemoryBlockBase64.h"

namespace thorne
{
namespace
{
constexpr char alphabet[] = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
} // namespace

std::string memoryBlockBase64 (const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*> (data);
    const auto count = std::to_string (size);
    const auto characters = (size * 8 + 5) / 6;

    std::string text;
    text.resize (count.size() + 1 + characters);
    auto* out = text.data();
    out = std::copy (count.begin(), count.end(), out);
    *out++ = '.';

    // Three bytes, read least significant first, make four characters.
    size_t i = 0;
    for (; i + 3 <= size; i += 3)
    {
        const uint32_t bits =
                (uint32_t) bytes[i] | ((uint32_t) bytes[i + 1] << 8) | ((uint32_t) bytes[i + 2] << 16);
        out[0] = alphabet[bits & 63];
        out[1] = alphabet[(bits >> 6) & 63];
        out[2] = alphabet[(bits >> 12) & 63];
        out[3] = alphabet[bits >> 18];
        out += 4;
    }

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

    jassert (out == text.data() + text.size());
    return text;
}

} // namespace thorne
