#pragma once

#include <juce_core/juce_core.h>

namespace thorne
{

/** Longest text the number form can produce, with room to spare ("-2.2250738585072013831e-308"). */
constexpr size_t maxNumberFormLength = 32;

/** Writes the text printf's "%.20g" gives for the value, but "nan" for every NaN whatever its sign.
    Returns the number of characters written; no terminator is added. */
size_t formatNumber (double value, char* buffer) noexcept;

/** The number form as a string. */
juce::String formatNumber (double value);

/** Sets a number attribute on a Thorne 2 element, written in the number form. */
void setNumberAttribute (juce::XmlElement& element, const juce::Identifier& name, double value);

} // namespace thorne
