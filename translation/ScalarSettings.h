#pragma once

#include <juce_core/juce_core.h>

namespace thorne
{

/** What passes between the filter gain (index 770) and the filter frequency (771) of one preset:
    the Q that the gain asks for, possibly raised by the frequency. */
struct FilterPairState
{
    double pendingQ = 0.0;
};

/** Sets the root attributes that the single setting at this index becomes: indices 256, 257 and 770 to
    783. Others, such as 778 and everything from 784 on, leave no trace. */
void convertScalarSetting (int index, float value, juce::XmlElement& root, FilterPairState& filterPair);

} // namespace thorne
