/*
 * Feeds readThorneOnePreset preset files built in memory and checks what it keeps and what it
 * refuses. The tests rely on a 40-byte header with the value count at offset 20, then four bytes
 * per value, a four-byte name length and the name. The refusal cases patch or cut a valid file at
 * these offsets, so a change of layout must be carried over to them.
 */
#include "translation/ThorneOnePreset.h"
#include "PresetBytes.h"
#include "PresetFixture.h"

#include <gtest/gtest.h>

namespace
{
std::optional<thorne::ThorneOnePreset> read (const std::string& bytes)
{
    return thorne::readThorneOnePreset (bytes.data(), bytes.size());
}

void putInt32 (std::string& bytes, size_t offset, int32_t value)
{
    // Puts the lowest byte first whatever the machine's own order: -4 becomes fc ff ff ff.
    for (int i = 0; i < 4; ++i)
        bytes[offset + (size_t) i] = (char) (((uint32_t) value >> (8 * i)) & 0xff);
}
} // namespace

TEST (ThorneOnePreset, ReadsValuesAndClickName)
{
    const auto preset = read (thorneOnePresetBytes ({ 1.5f, -0.0f, 1e-5f }, "Analog/Click 01.wav"));

    ASSERT_TRUE (preset);
    ASSERT_EQ (preset->parameters.size(), 3u);
    EXPECT_EQ (preset->parameters[0], 1.5f);
    // -0.0f compares equal to 0.0f, so only the sign bit shows whether the sign was kept.
    EXPECT_TRUE (std::signbit (preset->parameters[1]));
    EXPECT_EQ (preset->parameters[2], 1e-5f);
    EXPECT_EQ (preset->clickSampleName, "Analog/Click 01.wav");
}

TEST (ThorneOnePreset, CutsTheNameAtItsFirstZeroByte)
{
    EXPECT_EQ (read (thorneOnePresetBytes ({}, std::string ("Hit\0Rest", 8)))->clickSampleName, "Hit");
    EXPECT_EQ (read (thorneOnePresetBytes ({}, std::string ("\0Hit", 4)))->clickSampleName, "");
    EXPECT_EQ (read (thorneOnePresetBytes ({}))->clickSampleName, "");
}

TEST (ThorneOnePreset, IgnoresWhatFollowsTheName)
{
    EXPECT_EQ (read (thorneOnePresetBytes ({ 2.0f }, "a.wav") + "trailing bytes")->clickSampleName, "a.wav");
}

TEST (ThorneOnePreset, RefusesFilesItCannotReadWithinTheirData)
{
    const auto valid = thorneOnePresetBytes ({ 1.0f, 2.0f }, "name");
    const auto nameLengthOffset = 40 + 4 * 2;

    // Both helpers patch a fresh copy of the 56-byte valid file. A count of 3 moves the name
    // length to offset 52, where the letters "name" read as 0x656d616e, far past the end.
    // 0x40000001 times 4 wraps to 4 in 32 bits, which would pass for the size of one value.
    auto withCount = [&] (int32_t count)
    {
        auto b = valid;
        putInt32 (b, 20, count);
        return b;
    };
    auto withNameLength = [&] (int32_t length)
    {
        auto b = valid;
        putInt32 (b, nameLengthOffset, length);
        return b;
    };

    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        { "empty", "" },
        { "shorter than the magic", "PHX" },
        { "magic in lower case", "phxf" + valid.substr (4) },
        { "magic only", "PHXF" },
        { "ends inside the header", valid.substr (0, 22) },
        { "negative count", withCount (-1) },
        { "count past the end", withCount (3) },
        { "count whose 4n overflows 32 bits", withCount (0x40000001) },
        { "largest count", withCount (0x7fffffff) },
        { "ends before the name length", valid.substr (0, (size_t) nameLengthOffset + 2) },
        { "negative name length", withNameLength (-4) },
        { "name past the end", withNameLength (5) },
    };

    for (const auto& c : cases)
        EXPECT_FALSE (read (c.bytes)) << c.what;

    EXPECT_TRUE (read (valid));
    EXPECT_TRUE (read (withNameLength (0)));
}

TEST (ThorneOnePreset, KeepsTheValuesTheTranslationReadsAndNoLongerName)
{
    // Values from index 784 on leave no trace in a document, so a preset keeps none of them.
    std::vector<float> values (1000);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = (float) i * 0.25f + 1.0f;
    const std::vector<float> kept (values.begin(), values.begin() + 784);

    // The name length stands at 40 + 4 * 1000 = 4040, so the name is found only if the reader
    // steps over all 1000 values, not just the 784 it keeps.
    const auto preset = read (thorneOnePresetBytes (values, "Kick.wav"));
    ASSERT_TRUE (preset);
    EXPECT_EQ (preset->parameters, kept);
    EXPECT_EQ (preset->clickSampleName, "Kick.wav");
    EXPECT_EQ (thorneTwoText (*translateValues (values)), thorneTwoText (*translateValues (kept)));

    // No system takes a path longer than the longest name a preset may declare.
    const std::string longest (thorne::longestClickSampleName, 'n');
    EXPECT_EQ (read (thorneOnePresetBytes ({}, longest))->clickSampleName, longest);
    EXPECT_FALSE (read (thorneOnePresetBytes ({}, longest + "n")));
}
