/*
 * Translates presets that are zero apart from a few chosen values, and checks the attributes this
 * puts on the document's root. One group of tests looks at which attributes are written and in
 * what order, depending on how many values the preset has; another looks at the formula behind
 * each text. Expected numbers are compared as text with up to 20 significant digits, so a formula
 * computed in another order or precision can fail even where the result is nearly equal.
 */
#include "PresetFixture.h"
#include "translation/text/NumberForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr float inf = std::numeric_limits<float>::infinity();
const float notANumber = std::nanf ("");

/** The root's attributes after the six fixed settings, as "name=value". */
juce::StringArray scalarAttributes (const std::vector<float>& values)
{
    const auto root = translateValues (values);
    juce::StringArray attributes;

    // Starting at 6 relies on the fixed settings being set on the root before the others.
    for (int i = 6; i < root->getNumAttributes(); ++i)
        attributes.add (root->getAttributeName (i) + "=" + root->getAttributeValue (i));

    return attributes;
}

// Drops the values, so that order and presence can be checked apart from the formulas.
juce::StringArray namesOf (const juce::StringArray& attributes)
{
    juce::StringArray names;
    for (const auto& a : attributes)
        names.add (a.upToFirstOccurrenceOf ("=", false, false));
    return names;
}

/** A preset of 784 zero values with the given ones set. */
std::vector<float> valuesWith (std::initializer_list<std::pair<int, float>> set, size_t count = 784)
{
    // An index has to be below the count, as nothing here checks it. The default of 784 is the
    // smallest count that reaches the last setting, at index 783.
    std::vector<float> values (count, 0.0f);
    for (auto [index, value] : set)
        values[(size_t) index] = value;
    return values;
}
} // namespace

TEST (ScalarSettings, WritesTheSharedSettingsInIndexOrder)
{
    // The gain at 770 is not zero, so filter2Gain is expected here instead of filter2Bypass. The
    // fives at 778 and from 784 on must add no attribute.
    auto values = valuesWith ({ { 770, 6.0f } }, 800);
    for (size_t i = 784; i < values.size(); ++i)
        values[i] = 5.0f;
    values[778] = 5.0f;

    EXPECT_EQ (namesOf (scalarAttributes (values)),
               juce::StringArray ({ "maxEnvPitch", "maxEnvTime", "filter2Gain", "filter2Freq", "filter2Q",
                                    "driveAmount", "pitchClick0", "subGain", "gainClick0", "gate",
                                    "subKeytrack", "click0Keytrack", "click1Keytrack", "click2Keytrack",
                                    "muteClick0", "soloClick0", "dist", "distMix", "distTone" }));
}

TEST (ScalarSettings, WritesOnlyWhatTheCountReaches)
{
    // With 256 values the last index is 255, one short of maxEnvPitch at 256.
    EXPECT_TRUE (scalarAttributes (std::vector<float> (256, 0.0f)).isEmpty());
    EXPECT_EQ (namesOf (scalarAttributes (std::vector<float> (257, 0.0f))),
               juce::StringArray ("maxEnvPitch"));
    EXPECT_EQ (namesOf (scalarAttributes (std::vector<float> (258, 0.0f))),
               juce::StringArray ("maxEnvPitch", "maxEnvTime"));
    // 771 values reach the gain at 770 but not the frequency at 771, so neither filter2Freq nor
    // filter2Q is written. The gain alone decides between filter2Gain, as here, and filter2Bypass,
    // as below.
    EXPECT_EQ (namesOf (scalarAttributes (valuesWith ({ { 770, 1.0f } }, 771))).joinIntoString (","),
               "maxEnvPitch,maxEnvTime,filter2Gain");
    EXPECT_EQ (namesOf (scalarAttributes (std::vector<float> (771, 0.0f))).joinIntoString (","),
               "maxEnvPitch,maxEnvTime,filter2Bypass");
}

TEST (ScalarSettings, ConvertsEachValueWithItsFormula)
{
    // The subGain texts fit 40 * log10 (value / 100), with -60 as the floor: 10 gives -40, while 3
    // would give about -60.9 and is raised. A negative value counts by its size, so -100 gives 0.
    // The switches are on just for values above zero, which leaves NaN off.
    const struct
    {
        int index;
        float value;
        const char* attribute;
        const char* text;
    } cases[] = {
        { 256, -0.0f, "maxEnvPitch", "-0" },
        { 257, 0.1f, "maxEnvTime", "0.10000000149011611938" },
        { 772, 1e-5f, "driveAmount", "9.9999997473787516356e-06" },
        { 773, 100.0f, "pitchClick0", "12" },
        { 773, 7.0f, "pitchClick0", "0.83999999999999996891" }, // 7.0 * 12.0 / 100.0, not 0.84
        { 774, 100.0f, "subGain", "0" },
        { 774, 10.0f, "subGain", "-40" },
        { 774, 0.0f, "subGain", "-60" },
        { 774, 3.0f, "subGain", "-60" },
        { 774, 50.0f, "subGain", "-12.041200637817382812" }, // single precision throughout
        { 774, 200.0f, "subGain", "12.041200637817382812" },
        { 774, -100.0f, "subGain", "0" },
        { 774, notANumber, "subGain", "nan" },
        { 774, inf, "subGain", "inf" },
        { 775, 10.0f, "gainClick0", "-40" },
        { 776, 0.5f, "gate", "1" },
        { 776, 0.0f, "gate", "0" },
        { 776, -1.0f, "gate", "0" },
        { 776, notANumber, "gate", "0" },
        { 779, 2.0f, "muteClick0", "1" },
        { 780, -0.0f, "soloClick0", "0" },
        { 781, inf, "dist", "inf" },
        { 782, -inf, "distMix", "-inf" },
        { 783, 100.0f, "distTone", "0.5" },
        { 783, 30.0f, "distTone", "0.14999999999999999445" }, // 30.0 / 200.0, not 0.15
    };

    for (const auto& c : cases)
    {
        // One value is set at a time over zeros, so a wrong text points to a single formula.
        const auto root = translateValues (valuesWith ({ { c.index, c.value } }));
        EXPECT_EQ (root->getStringAttribute (c.attribute), c.text) << c.attribute << " for " << c.value;
    }
}

TEST (ScalarSettings, SetsTheFourKeytracksAlike)
{
    // The one value at index 777 feeds the four attributes, and 0.5 already counts as on.
    for (auto [value, text] : { std::pair { 0.5f, "1" }, std::pair { 0.0f, "0" } })
    {
        const auto root = translateValues (valuesWith ({ { 777, value } }));
        for (auto name : { "subKeytrack", "click0Keytrack", "click1Keytrack", "click2Keytrack" })
            EXPECT_EQ (root->getStringAttribute (name), text) << name;
    }
}

TEST (ScalarSettings, DerivesTheFilterQFromGainAndFrequency)
{
    // At frequency 0 the figures fit 6 / gain for a boost, so 0.5 gives 12 and is held to 10. For
    // a cut they fit 60 / |gain|: -6 gives 10, and -3 gives 20, which stays. An infinite gain
    // brings either down to 0. Zero of either sign writes filter2Bypass with a Q of 0.
    const struct
    {
        float gain;
        float frequency;
        const char* gainAttribute;
        const char* gainText;
        const char* q;
    } cases[] = {
        { 0.0f, 1000.0f, "filter2Bypass", "1", "0" },
        { -0.0f, 1000.0f, "filter2Bypass", "1", "0" },
        { 6.0f, 1000.0f, "filter2Gain", "6", "1" },
        { 6.0f, 44100.0f, "filter2Gain", "6", "1.2820512820512819374" }, // 1.0 / 0.78
        { 0.5f, 0.0f, "filter2Gain", "0.5", "10" },                      // 12, clamped
        { -6.0f, 0.0f, "filter2Gain", "-6", "10" },
        { -3.0f, 0.0f, "filter2Gain", "-3", "20" }, // a cut is not clamped
        { inf, 1000.0f, "filter2Gain", "inf", "0" },
        { -inf, 1000.0f, "filter2Gain", "-inf", "0" },
        { notANumber, 1000.0f, "filter2Gain", "nan", "10" },
    };

    for (const auto& c : cases)
    {
        const auto root = translateValues (valuesWith ({ { 770, c.gain }, { 771, c.frequency } }));
        EXPECT_EQ (root->getStringAttribute (c.gainAttribute), c.gainText) << c.gain;
        // The two attributes exclude each other, so the one not expected must be absent, not
        // merely empty.
        EXPECT_FALSE (root->hasAttribute (juce::String (c.gainAttribute) == "filter2Gain" ? "filter2Bypass"
                                                                                          : "filter2Gain"));
        EXPECT_EQ (root->getStringAttribute ("filter2Freq"), thorne::formatNumber ((double) c.frequency));
        EXPECT_EQ (root->getStringAttribute ("filter2Q"), c.q)
                << "gain " << c.gain << ", frequency " << c.frequency;
    }
}
