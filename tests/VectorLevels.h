#pragma once

#include "translation/text/VectorLoops.h"

#include <gtest/gtest.h>

#include <functional>

/** Runs the body once with the loops of every vector level this processor has, narrowest first, and
    restores the level afterwards: each loop is tested, not only the one the processor picks. */
inline void forEveryVectorLevel (const std::function<void()>& body)
{
    const auto widest = thorne::processorVectorLevel();

    for (auto level : { thorne::VectorLevel::portable, thorne::VectorLevel::sse2, thorne::VectorLevel::avx2 })
    {
        if (level > widest)
            break;

        static constexpr const char* names[] = { "portable loops", "SSE2 loops", "AVX2 loops" };
        SCOPED_TRACE (names[(int) level]);
        thorne::limitVectorLevel (level);
        body();
    }

    thorne::limitVectorLevel (widest);
}
