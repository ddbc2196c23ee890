#pragma once

#include <juce_core/juce_core.h>

namespace thorne
{

/** Thorne 2 settings that every converted preset carries with the same value. Kept in JUCE's hash map
    with its default 101 slots: the map's iteration order is the order of the attributes in the file. */
using FixedSettings = juce::HashMap<juce::String, double>;

/** Adds the six fixed settings, in the order that gives the file's attribute order. */
void addFixedSettings (FixedSettings& settings);

/** Sets every fixed setting on the root element as a number, in the map's iteration order. */
void setFixedSettings (juce::XmlElement& root, const FixedSettings& settings);

} // namespace thorne
