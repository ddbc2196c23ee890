#pragma once

namespace thorne
{

/** How wide the loops of the text form may be. Every level writes the same bytes; the wider ones only
    go faster. The build targets processors without AVX2, so its loops are compiled for it apart and
    chosen at run time; SSE2 is part of every x86-64 processor; the portable loops are what every
    other processor runs. */
enum class VectorLevel
{
    portable,
    sse2,
    avx2
};

/** The widest level this processor has. */
VectorLevel processorVectorLevel() noexcept;

/** The level the loops use: the processor's, unless lowered. The environment variable
    THORNE_VECTOR_LEVEL ("portable" or "sse2"), read once, lowers it for a whole run, so a suite can
    run the narrower loops on a processor that has the wider ones. */
VectorLevel vectorLevel() noexcept;

/** Lowers the level to at most this one, or restores it with the processor's level; for tests that
    run every loop. Not to be called while a conversion runs. */
void limitVectorLevel (VectorLevel highest) noexcept;

} // namespace thorne
