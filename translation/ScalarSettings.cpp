#include "translation/ScalarSettings.h"

#include "translation/text/NumberForm.h"

#include <cmath>
#include <vector>

// Numbers are written with twenty significant digits, so the precision and the order of every
// operation below show in the file: a reordered or fused operation changes the output. The build
// forbids contraction and fast-math for this code.

namespace thorne
{
namespace
{
using Formula = double (*) (float);

double widened (float v)
{
    return (double) v;
}

double switchValue (float v)
{
    return v > 0.0f ? 1.0 : 0.0;
}

// Thorne 1 keeps the click pitch in hundredths of an octave, Thorne 2 in semitones.
double semitones (float v)
{
    return (double) v * 12.0 / 100.0;
}

double overTwoHundred (float v)
{
    return (double) v / 200.0;
}

// Thorne 1 keeps a level as a percentage of amplitude, Thorne 2 in decibels, floored at -60 dB; all in
// single precision, with the C library's log10f.
double decibels (float v)
{
    const float t = v / 100.0f;
    float p = t * t;

    if (0.001f > p)
        p = 0.001f;

    const float r = log10f (p) * 20.0f;
    return (double) r;
}

// The attribute names are made once: a name made from its text is looked up in JUCE's one pool of
// names, under a lock that every converting thread would take for every attribute of every preset.
struct ScalarSetting
{
    int index;
    std::vector<juce::Identifier> attributes; // each set to the same value, in this order
    Formula formula;
};

// The filter pair (770 and 771) depends on state and is converted below; 778 is not carried over.
const ScalarSetting scalarSettings[] = {
    { 256, { "maxEnvPitch" }, widened },
    { 257, { "maxEnvTime" }, widened },
    { 772, { "driveAmount" }, widened },
    { 773, { "pitchClick0" }, semitones },
    { 774, { "subGain" }, decibels },
    { 775, { "gainClick0" }, decibels },
    { 776, { "gate" }, switchValue },
    { 777, { "subKeytrack", "click0Keytrack", "click1Keytrack", "click2Keytrack" }, switchValue },
    { 779, { "muteClick0" }, switchValue },
    { 780, { "soloClick0" }, switchValue },
    { 781, { "dist" }, widened },
    { 782, { "distMix" }, widened },
    { 783, { "distTone" }, overTwoHundred },
};

constexpr int filterGainIndex = 770;
constexpr int filterFrequencyIndex = 771;

const juce::Identifier filter2BypassName ("filter2Bypass"), filter2GainName ("filter2Gain"),
        filter2FreqName ("filter2Freq"), filter2QName ("filter2Q");

/** A gain of exactly zero bypasses the filter. Any other gain sets a Q of 6 / gain, at most 10, and a
    cut (negative gain) takes ten times its magnitude instead, unclamped. */
void convertFilterGain (float value, juce::XmlElement& root, FilterPairState& state)
{
    const double g = (double) value;

    if (g == 0.0)
    {
        setNumberAttribute (root, filter2BypassName, 1.0);
        return;
    }

    setNumberAttribute (root, filter2GainName, g);

    double q = 18.0 / (g * 3.0);

    if (! (q < 10.0))
        q = 10.0;

    if (g < 0.0)
        q = q * -10.0;

    state.pendingQ = q;
}

/** Once the frequency's share of 44.1 kHz, over the pending Q, passes 0.78, the Q is raised to that
    share over 0.78. "filter2Q" is written even when no gain set a Q. */
void convertFilterFrequency (float value, juce::XmlElement& root, FilterPairState& state)
{
    const double f = (double) value;
    setNumberAttribute (root, filter2FreqName, f);

    if (state.pendingQ != 0.0)
    {
        const double r = f / 44100.0;

        if (r / state.pendingQ > 0.78)
            state.pendingQ = r / 0.78;
    }

    setNumberAttribute (root, filter2QName, state.pendingQ);
}
} // namespace

void convertScalarSetting (int index, float value, juce::XmlElement& root, FilterPairState& filterPair)
{
    if (index == filterGainIndex)
        return convertFilterGain (value, root, filterPair);

    if (index == filterFrequencyIndex)
        return convertFilterFrequency (value, root, filterPair);

    for (const auto& setting : scalarSettings)
    {
        if (setting.index != index)
            continue;

        const auto converted = setting.formula (value);

        for (const auto& attribute : setting.attributes)
            setNumberAttribute (root, attribute, converted);

        return;
    }
}

} // namespace thorne
