/*
 * Checks that numbers are written as printf's "%.20g" writes them, with NaN as the exception.
 * Fixed cases cover the limits, then random bit patterns and random whole numbers are compared
 * with printf itself. The seeds are constant, so a failure comes back on the next run.
 */
#include "translation/text/NumberForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace
{
struct Case
{
    double value;
    const char* text;
};

double doubleFromBits (uint64_t bits)
{
    double value;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

std::string printfForm (double value)
{
    char buffer[64];
    std::snprintf (buffer, sizeof (buffer), "%.20g", value);
    return buffer;
}

// The string ends where formatNumber's result says, so the buffer needs no terminating zero.
std::string numberForm (double value)
{
    char buffer[thorne::maxNumberFormLength];
    return { buffer, thorne::formatNumber (value, buffer) };
}
} // namespace

TEST (NumberForm, WritesTwentySignificantDigitsAsPrintfDoes)
{
    const double inf = std::numeric_limits<double>::infinity();

    // The switch to an exponent comes at 21 digits: 1e19 is written out, 1e20 is not. Above 2^53
    // the nearest double is what gets written, so 123456789012345678 ends in 680.
    const Case cases[] = {
        { 1.0, "1" },
        { 2.0, "2" },
        { 0.5, "0.5" },
        { -12.5, "-12.5" },
        { 1e20, "1e+20" },
        { 1e19, "10000000000000000000" },
        { -60.0, "-60" },
        { 9007199254740991.0, "9007199254740991" },
        { 9007199254740992.0, "9007199254740992" },
        { -9007199254740994.0, "-9007199254740994" },
        { 123456789012345678.0, "123456789012345680" },
        { -0.0, "-0" },
        { 0.0, "0" },
        { 0.1, "0.10000000000000000555" },
        { (double) 0.1f, "0.10000000149011611938" },
        { (double) 1e-5f, "9.9999997473787516356e-06" },
        { 1e-4, "0.00010000000000000000479" },
        { 1e-5, "1.0000000000000000818e-05" },
        { 5e-324, "4.9406564584124654418e-324" },
        { std::numeric_limits<double>::max(), "1.7976931348623157081e+308" },
        { inf, "inf" },
        { -inf, "-inf" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (numberForm (c.value), c.text) << "for " << c.text;
}

TEST (NumberForm, WritesEveryNanAsPlainNan)
{
    // Covers both signs and quiet and signalling NaNs; the sign and payload must not reach the
    // text.
    const uint64_t nanBits[] = { 0x7ff8000000000000ull, 0xfff8000000000000ull, 0x7ff0000000000001ull,
                                 0xffffffffffffffffull };

    for (auto bits : nanBits)
        EXPECT_EQ (numberForm (doubleFromBits (bits)), "nan");
}

TEST (NumberForm, AgreesWithPrintfOnRandomBitPatterns)
{
    std::mt19937_64 random (20261215);

    for (int i = 0; i < 200000; ++i)
    {
        const auto bits = random();
        const auto value = doubleFromBits (bits);

        // NaN is left to the test above, since printf may write it with a sign.
        if (! std::isnan (value))
        {
            ASSERT_EQ (numberForm (value), printfForm (value)) << "bits " << std::hex << bits;
        }
    }
}

TEST (NumberForm, AgreesWithPrintfOnWholeNumbersOfEveryMagnitude)
{
    std::mt19937_64 random (20261217);

    // Whole numbers of up to 62 bits, both signs, on either side of the 2^53 where the integer form
    // stops being used.
    for (int i = 0; i < 200000; ++i)
    {
        // The shift is 2 to 63, leaving at most 62 bits down to one, so small numbers come up as
        // often as large ones. A magnitude of zero with the minus sign gives -0.
        const auto magnitude = random() >> (2 + random() % 62);
        const auto value = (random() & 1) != 0 ? -(double) magnitude : (double) magnitude;
        ASSERT_EQ (numberForm (value), printfForm (value)) << value;
    }
}

TEST (NumberForm, SetsAttributesAsText)
{
    juce::XmlElement element ("e");
    thorne::setNumberAttribute (element, "a", 0.5);
    thorne::setNumberAttribute (element, "b", (double) 0.1f);
    EXPECT_EQ (element.getStringAttribute ("a"), "0.5");
    EXPECT_EQ (element.getStringAttribute ("b"), "0.10000000149011611938");
}
