#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace thorne::bench
{

/** Doubles of every kind the number form meets, mixed: random bit patterns (every exponent), ordinary
    values as presets hold them (single-precision parameters widened, short decimals, whole numbers),
    denormals of both precisions, and the specials (NaN of both signs, infinities, zeros). */
inline std::vector<double> numberSamples (size_t count, uint64_t seed)
{
    std::mt19937_64 random (seed);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    const double specials[] = { std::numeric_limits<double>::quiet_NaN(),
                                -std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                0.0,
                                -0.0,
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min() };

    std::vector<double> values (count);
    for (size_t i = 0; i < count; ++i)
    {
        const auto bits = random();
        double value;

        switch (i % 8)
        {
            case 0:
            case 1:
                std::memcpy (&value, &bits, sizeof (value));
                break;
            case 2:
            case 3:
                value = (double) (unit (random) * 20000.0f - 100.0f);
                break;
            case 4:
                value = (double) (bits % 100000) / 1000.0;
                break;
            case 5:
                value = (double) ((int64_t) (bits % 2001) - 1000);
                break;
            case 6:
            {
                // Denormal doubles, and single-precision denormals widened.
                const auto mantissa = bits & ((uint64_t (1) << 52) - 1);
                std::memcpy (&value, &mantissa, sizeof (value));
                if (bits >> 63)
                    value = (double) std::ldexp ((float) (bits % 8388608), -149);
                break;
            }
            default:
                value = specials[bits % std::size (specials)];
                break;
        }

        values[i] = value;
    }

    return values;
}

} // namespace thorne::bench
