/*
 * Steps through a preset's values once, sending each index to the envelope or the scalar
 * conversion.
 */
#include "translation/ParameterWalk.h"

#include "translation/ScalarSettings.h"

namespace thorne
{

void walkParameters (const std::vector<float>& values, juce::XmlElement& root, EnvelopeElements& envelopes)
{
    // Both carry state between indices, so each walk starts with fresh ones.
    EnvelopeConverter envelopeConverter;
    FilterPairState filterPair;
    const auto count = (int) values.size();

    for (int index = 0; index < count;)
    {
        if (EnvelopeConverter::isEnvelopeIndex (index))
        {
            index = envelopeConverter.convert (index, values, envelopes);
            continue;
        }

        convertScalarSetting (index, values[(size_t) index], root, filterPair);
        ++index;
    }
}

} // namespace thorne
