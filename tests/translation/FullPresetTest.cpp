/*
 * Translates one preset of 800 values and compares the written document with its expected bytes,
 * including attribute order, line wrapping and CRLF line ends. The values are set in runs by
 * index, so a shift in any of the index ranges changes the text.
 */
#include "PresetFixture.h"

#include <gtest/gtest.h>

// One preset that uses every formula and all three envelopes, against the exact bytes of its file.
TEST (FullPreset, ConvertsToTheExactThorneTwoText)
{
    std::vector<float> values (800, 0.0f);
    auto set = [&values] (int index, std::initializer_list<float> run)
    {
        for (auto value : run)
            values[(size_t) index++] = value;
    };

    // The curve of 100 shows up as c="1" on the next active point, not on this one.
    set (0, { 1.0f, 0.5f, 0.25f, 100.0f });
    set (4, { 1.0f, 1.0f, 0.0f, 0.0f });
    // A flag of zero leaves the group out, so 0.7 appears nowhere in the text.
    set (8, { 0.0f, 0.7f, 0.7f, 70.0f });
    set (256, { 24.0f, 2000.0f });
    set (258, { 1.0f, 0.0f, 1.0f, 50.0f });
    set (766, { 0.001f, 0.75f, 0.5f, 20.0f });
    // Fills indexes 770 to 783. The 99 lands on 778, which no setting is written from.
    set (770,
         { 6.0f, 44100.0f, 0.5f, 7.0f, 50.0f, 100.0f, 1.0f, 0.0f, 99.0f, 0.0f, 1.0f, 0.25f, 1.0f, 30.0f });
    // Values from index 784 on must leave no trace in the text.
    set (784, { 123.0f, 456.0f });

    const auto text = thorneTwoText (*translateValues (values));

    EXPECT_EQ (text,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "\r\n"
               "<thorne2 filter3Bypass=\"1\" filter4Bypass=\"1\" limiterActive=\"1\" filter1Bypass=\"1\"\r\n"
               "         distAlgo=\"2\" limiterLookahead=\"2\" maxEnvPitch=\"24\" maxEnvTime=\"2000\"\r\n"
               "         filter2Gain=\"6\" filter2Freq=\"44100\" filter2Q=\"1.2820512820512819374\"\r\n"
               "         driveAmount=\"0.5\" pitchClick0=\"0.83999999999999996891\" "
               "subGain=\"-12.041200637817382812\"\r\n"
               "         gainClick0=\"0\" gate=\"1\" subKeytrack=\"0\" click0Keytrack=\"0\" "
               "click1Keytrack=\"0\"\r\n"
               "         click2Keytrack=\"0\" muteClick0=\"0\" soloClick0=\"1\" dist=\"0.25\"\r\n"
               "         distMix=\"1\" distTone=\"0.14999999999999999445\">\r\n"
               "  <subAmpEnv>\r\n"
               "    <point x=\"0\" y=\"1\" c=\"0\"/>\r\n"
               "  </subAmpEnv>\r\n"
               "  <subPitchEnv>\r\n"
               "    <point x=\"0.5\" y=\"0.25\" c=\"0\"/>\r\n"
               "    <point x=\"1\" y=\"0\" c=\"1\"/>\r\n"
               "  </subPitchEnv>\r\n"
               "  <clickAmpEnv0>\r\n"
               "    <point x=\"0.75\" y=\"0.5\" c=\"0\"/>\r\n"
               "  </clickAmpEnv0>\r\n"
               "</thorne2>\r\n");
    // The exact text must also be well-formed XML that JUCE can read back.
    EXPECT_NE (juce::XmlDocument::parse (juce::String (text)), nullptr);
}
