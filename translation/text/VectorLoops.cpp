/*
 * Keeps one process-wide vector level, set from the processor and environment on first use and
 * replaceable afterwards.
 */
#include "translation/text/VectorLoops.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace thorne
{
namespace
{
VectorLevel levelFromEnvironment() noexcept
{
    const auto* asked = std::getenv ("THORNE_VECTOR_LEVEL");
    const auto processor = processorVectorLevel();

    if (asked == nullptr)
        return processor;

    if (std::strcmp (asked, "portable") == 0)
        return VectorLevel::portable;

    // The minimum relies on the enum running from narrowest to widest, and keeps a request from
    // exceeding the processor. Unrecognised values, "avx2" among them, leave the processor's
    // level.
    if (std::strcmp (asked, "sse2") == 0)
        return std::min (processor, VectorLevel::sse2);

    return processor;
}

VectorLevel& chosenLevel() noexcept
{
    static VectorLevel level = levelFromEnvironment();
    return level;
}
} // namespace

VectorLevel processorVectorLevel() noexcept
{
#if defined(__x86_64__)
    static const auto level = __builtin_cpu_supports ("avx2") ? VectorLevel::avx2 : VectorLevel::sse2;
    return level;
#elif defined(__SSE2__)
    return VectorLevel::sse2;
#else
    return VectorLevel::portable;
#endif
}

VectorLevel vectorLevel() noexcept
{
    return chosenLevel();
}

void limitVectorLevel (VectorLevel highest) noexcept
{
    // Starts from the processor's level, not the current one, so a later call can raise it again,
    // even above what the environment asked for.
    chosenLevel() = std::min (processorVectorLevel(), highest);
}

} // namespace thorne
