#include "translation/Envelopes.h"

#include "translation/text/NumberForm.h"

namespace thorne
{
namespace
{
constexpr int groupSize = 4;

struct Block
{
    int first;
    int last;
    juce::XmlElement& (*element) (EnvelopeElements&);
};

const Block blocks[] = {
    { 0, 255, [] (EnvelopeElements& e) -> juce::XmlElement& { return e.subPitch; } },
    { 258, 513, [] (EnvelopeElements& e) -> juce::XmlElement& { return e.subAmp; } },
    { 514, 769, [] (EnvelopeElements& e) -> juce::XmlElement& { return e.clickAmp; } },
};

const Block* blockHolding (int index) noexcept
{
    for (const auto& block : blocks)
        if (index >= block.first && index <= block.last)
            return &block;

    return nullptr;
}
} // namespace

bool EnvelopeConverter::isEnvelopeIndex (int index) noexcept
{
    return blockHolding (index) != nullptr;
}

int EnvelopeConverter::convert (int index, const std::vector<float>& values, EnvelopeElements& envelopes)
{
    const auto* block = blockHolding (index);
    jassert (block != nullptr);

    if (index == block->first)
        carriedCurve = 0.0;

    const auto isGroupStart = (index - block->first) % groupSize == 0;

    // Zero, negative and NaN flags mean no break-point. A group cut short by the end of the values is
    // dropped: what follows the values in the file is not a parameter.
    if (! isGroupStart || ! (values[(size_t) index] > 0.0f) || (size_t) index + groupSize > values.size())
        return index + 1;

    const auto x = values[(size_t) index + 1];
    const auto y = values[(size_t) index + 2];
    const auto curve = values[(size_t) index + 3];

    // A preset holds a few hundred points: their names are looked up in JUCE's string pool once, not
    // for every point.
    static const juce::Identifier pointTag ("point"), xName ("x"), yName ("y"), curveName ("c");

    auto point = std::make_unique<juce::XmlElement> (pointTag);
    setNumberAttribute (*point, xName, (double) x);
    setNumberAttribute (*point, yName, (double) y);
    setNumberAttribute (*point, curveName, carriedCurve);
    carriedCurve = (double) curve / 100.0;

    block->element (envelopes).addChildElement (point.release());
    return index + groupSize;
}

} // namespace thorne
