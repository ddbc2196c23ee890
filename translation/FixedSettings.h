#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace thorne
{

struct FixedSetting
{
    const char* name;
    double value;
};

/** The Thorne 2 settings with no Thorne 1 counterpart, which every converted preset carries with the
    same value, in the order they stand in every written file.

    That order is the one of the table Thorne 2 presets were first written from: a juce::HashMap with
    its default 101 slots, filled in the order filter1Bypass, filter3Bypass, filter4Bypass,
    limiterActive, limiterLookahead, distAlgo, iterates by slot (the name's hash modulo 101) and
    within a slot from the entry added last. "distAlgo" and "limiterLookahead" share slot 85, and
    "distAlgo", added later, comes first. The order is written down here rather than taken from such a
    map, so that a JUCE release that hashes or iterates differently cannot reorder every file; a test
    checks that the map agrees. */
constexpr std::array<FixedSetting, 6> fixedSettingsInFileOrder { {
        { "filter3Bypass", 1.0 },
        { "filter4Bypass", 1.0 },
        { "limiterActive", 1.0 },
        { "filter1Bypass", 1.0 },
        { "distAlgo", 2.0 },
        { "limiterLookahead", 2.0 },
} };

/** Sets every fixed setting on the root element as a number, in file order. */
void setFixedSettings (juce::XmlElement& root);

} // namespace thorne
