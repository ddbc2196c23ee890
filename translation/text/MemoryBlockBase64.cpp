#include "translation/text/MemoryBlockBase64.h"

#include "translation/text/VectorLoops.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define THORNE_VECTOR_ENCODER 1
#endif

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

#if THORNE_VECTOR_ENCODER
/** Each six-bit value of the block as its character: 0 is ".", 1-26 are "A"-"Z", 27-52 "a"-"z", 53-62
    "0"-"9" and 63 is "+". The value picks its range's offset from a sixteen-entry table. */
__attribute__ ((target ("avx2"))) __m256i charactersOf (__m256i sixes) noexcept
{
    const auto aboveLetters = _mm256_subs_epu8 (sixes, _mm256_set1_epi8 (52)); // 1-11 for 53-63, else 0
    const auto capital = _mm256_cmpgt_epi8 (_mm256_set1_epi8 (27), sixes);
    const auto dot = _mm256_cmpeq_epi8 (sixes, _mm256_setzero_si256());
    const auto range =
            _mm256_or_si256 (aboveLetters, _mm256_or_si256 (_mm256_and_si256 (capital, _mm256_set1_epi8 (12)),
                                                            _mm256_and_si256 (dot, _mm256_set1_epi8 (1))));

    const auto offsets = _mm256_setr_epi8 (70, -5, -5, -5, -5, -5, -5, -5, -5, -5, -5, -20, 64, 46, 0, 0, //
                                           70, -5, -5, -5, -5, -5, -5, -5, -5, -5, -5, -20, 64, 46, 0, 0);
    return _mm256_add_epi8 (sixes, _mm256_shuffle_epi8 (offsets, range));
}

/** Encodes twenty-four bytes to thirty-two characters at a time for as long as twenty-eight bytes
    remain (each half of a step reads sixteen bytes for the twelve it uses). Returns the bytes done. */
__attribute__ ((target ("avx2"))) size_t encodeByTwentyFour (const uint8_t* bytes, size_t size,
                                                             char*& out) noexcept
{
    // Three bytes to a 32-bit lane, least significant first; the fourth byte's bits are never used.
    const auto spread = _mm256_setr_epi8 (0, 1, 2, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 11, //
                                          0, 1, 2, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 11);
    size_t done = 0;

    for (; done + 28 <= size; done += 24)
    {
        const auto low = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (bytes + done));
        const auto high = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (bytes + done + 12));
        const auto groups = _mm256_shuffle_epi8 (_mm256_set_m128i (high, low), spread);

        // Bits 0-5, 6-11, 12-17 and 18-23 of each lane, moved into its four bytes in that order.
        const auto sixes = _mm256_or_si256 (
                _mm256_or_si256 (
                        _mm256_and_si256 (groups, _mm256_set1_epi32 (0x3f)),
                        _mm256_and_si256 (_mm256_slli_epi32 (groups, 2), _mm256_set1_epi32 (0x3f00))),
                _mm256_or_si256 (
                        _mm256_and_si256 (_mm256_slli_epi32 (groups, 4), _mm256_set1_epi32 (0x3f0000)),
                        _mm256_and_si256 (_mm256_slli_epi32 (groups, 6), _mm256_set1_epi32 (0x3f000000))));

        _mm256_storeu_si256 (reinterpret_cast<__m256i*> (out), charactersOf (sixes));
        out += 32;
    }

    return done;
}
#endif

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

char* writeMemoryBlockBase64Count (size_t size, char* out) noexcept
{
    auto* digit = out + digitsOf (size);
    out = digit;
    for (auto rest = size;; rest /= 10)
    {
        *--digit = (char) ('0' + rest % 10);
        if (rest < 10)
            break;
    }
    *out++ = '.';
    return out;
}

char* writeMemoryBlockBase64Characters (const void* data, size_t size, char* out) noexcept
{
    const auto* bytes = static_cast<const uint8_t*> (data);

    // Three bytes, read least significant first, make four characters.
    size_t i = 0;
#if THORNE_VECTOR_ENCODER
    if (vectorLevel() >= VectorLevel::avx2)
        i = encodeByTwentyFour (bytes, size, out);
#endif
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
    [[maybe_unused]] const auto* end =
            writeMemoryBlockBase64Characters (data, size, writeMemoryBlockBase64Count (size, text.data()));
    jassert (end == text.data() + text.size());
    return text;
}

} // namespace thorne
