#include "translation/text/PlainRun.h"

#include "translation/text/VectorLoops.h"

#include <array>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace thorne
{
namespace
{
/** The rule for every byte, looked up once per byte where no vector loop applies. */
constexpr std::array<bool, 256> makePlainTable()
{
    std::array<bool, 256> plain {};
    for (size_t byte = 0; byte < plain.size(); ++byte)
        plain[byte] = isWrittenAsItself ((uint8_t) byte);
    return plain;
}

constexpr auto plainBytes = makePlainTable();

// The vector loops compare every byte with each of these; the comparisons are unrolled, and their
// constants made once per value, not once per block.
constexpr size_t specialCount = sizeof (referencedPrintables);

const uint8_t* endOfPlainBytes (const uint8_t* text, const uint8_t* end) noexcept
{
    while (text != end && plainBytes[*text])
        ++text;

    return text;
}

#if defined(__x86_64__)
/** Thirty-two bytes at a time; stops where fewer than that remain. */
__attribute__ ((target ("avx2"))) const uint8_t* endOfPlainBlocks32 (const uint8_t* text,
                                                                     const uint8_t* end) noexcept
{
    const auto belowSpace = _mm256_set1_epi8 (31), belowDelete = _mm256_set1_epi8 (127);
    __m256i specials[specialCount];
    for (size_t i = 0; i < specialCount; ++i)
        specials[i] = _mm256_set1_epi8 (referencedPrintables[i]);

    for (; end - text >= 32; text += 32)
    {
        // Signed comparison: bytes of 128 and above are negative, so they fail the first test.
        const auto bytes = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (text));
        const auto printable = _mm256_and_si256 (_mm256_cmpgt_epi8 (bytes, belowSpace),
                                                 _mm256_cmpgt_epi8 (belowDelete, bytes));
        auto special = _mm256_setzero_si256();
#pragma GCC unroll 8
        for (size_t i = 0; i < specialCount; ++i)
            special = _mm256_or_si256 (special, _mm256_cmpeq_epi8 (bytes, specials[i]));

        const auto plain = (uint32_t) _mm256_movemask_epi8 (_mm256_andnot_si256 (special, printable));
        if (plain != 0xffffffffu)
            return text + __builtin_ctz (~plain);
    }

    return text;
}
#endif

#if defined(__SSE2__)
/** Sixteen bytes at a time; stops where fewer than that remain. */
const uint8_t* endOfPlainBlocks16 (const uint8_t* text, const uint8_t* end) noexcept
{
    const auto belowSpace = _mm_set1_epi8 (31), belowDelete = _mm_set1_epi8 (127);
    __m128i specials[specialCount];
    for (size_t i = 0; i < specialCount; ++i)
        specials[i] = _mm_set1_epi8 (referencedPrintables[i]);

    for (; end - text >= 16; text += 16)
    {
        const auto bytes = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (text));
        const auto printable =
                _mm_and_si128 (_mm_cmpgt_epi8 (bytes, belowSpace), _mm_cmplt_epi8 (bytes, belowDelete));
        auto special = _mm_setzero_si128();
#pragma GCC unroll 8
        for (size_t i = 0; i < specialCount; ++i)
            special = _mm_or_si128 (special, _mm_cmpeq_epi8 (bytes, specials[i]));

        const auto plain = (unsigned) _mm_movemask_epi8 (_mm_andnot_si128 (special, printable));
        if (plain != 0xffff)
            return text + __builtin_ctz (~plain);
    }

    return text;
}
#endif
} // namespace

const uint8_t* endOfPlainRun (const uint8_t* text, const uint8_t* end) noexcept
{
    const auto level = vectorLevel();

#if defined(__x86_64__)
    if (level >= VectorLevel::avx2)
        text = endOfPlainBlocks32 (text, end);
#endif

#if defined(__SSE2__)
    if (level >= VectorLevel::sse2)
        text = endOfPlainBlocks16 (text, end);
#endif

    return endOfPlainBytes (text, end);
}

} // namespace thorne
