#pragma once

namespace thorne
{

/** Whether the processor running this has AVX2. The build targets processors without it, so the
    loops that use it are compiled for it apart and chosen at run time. */
inline bool processorHasAvx2() noexcept
{
#if defined(__x86_64__)
    static const bool has = __builtin_cpu_supports ("avx2");
    return has;
#else
    return false;
#endif
}

} // namespace thorne
