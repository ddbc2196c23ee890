#pragma once

#include "translation/Envelopes.h"

namespace thorne
{

/** Visits the parameter values of one preset in ascending index order: the envelope blocks become
    "point" elements, the single settings attributes of the root. */
void walkParameters (const std::vector<float>& values, juce::XmlElement& root, EnvelopeElements& envelopes);

} // namespace thorne
