#include "translation/Envelopes.h"

#include "translation/text/NumberForm.h"

#include <new>

namespace thorne
{
namespace
{
constexpr int groupSize = 4;

// A preset holds a few hundred points: their names are looked up in JUCE's string pool once, not
// for every point.
const juce::Identifier pointTag ("point"), xName ("x"), yName ("y"), curveName ("c");
} // namespace

/** The points of the documents this thread has deleted, given new values in its next documents.

    A point made afresh copies its tag and its three attribute names, each a count of references in
    the one string of JUCE's pool that every thread's points share, and its deletion releases them:
    threads making points at once kept taking those cache lines from each other, which cost a dry run
    of the large benchmark library half its processor time. A point kept keeps its names, and setting
    an attribute it has replaces only the value. Each thread has its own, so a document deleted on
    another thread than its maker's gives its points to that thread, if that one keeps points. */
class SparePoints
{
public:
    std::unique_ptr<juce::XmlElement> take()
    {
        if (spare.empty())
            return std::make_unique<juce::XmlElement> (pointTag);

        auto point = std::move (spare.back());
        spare.pop_back();
        return point;
    }

    /** Takes the point when it has just the form convert() gives it; false when it is to be deleted. */
    bool keep (juce::XmlElement& point) noexcept
    {
        if (! hasPointForm (point) || ! hasRoom())
            return false;

        spare.emplace_back (&point);
        return true;
    }

private:
    // Three envelopes of 64 points make a document's most, kept for a few documents at once.
    static constexpr size_t mostKept = 4 * 3 * 64;

    /** The tag "point" and the attributes "x", "y", "c" in that order, nothing else: the names are
        compared by their pooled text's place, without reading it. */
    static bool hasPointForm (const juce::XmlElement& element) noexcept
    {
        const auto is = [] (const juce::String& name, const juce::Identifier& identifier)
        { return name.getCharPointer() == identifier.getCharPointer(); };

        return is (element.getTagName(), pointTag) && element.getFirstChildElement() == nullptr &&
               element.getNumAttributes() == 3 && is (element.getAttributeName (0), xName) &&
               is (element.getAttributeName (1), yName) && is (element.getAttributeName (2), curveName);
    }

    /** Room for one more point, made once for them all; none when memory is lacking, and the point
        is then deleted. */
    bool hasRoom() noexcept
    {
        if (spare.size() < spare.capacity())
            return true;

        if (spare.capacity() >= mostKept)
            return false;

        try
        {
            spare.reserve (mostKept);
            return true;
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
    }

    std::vector<std::unique_ptr<juce::XmlElement>> spare;
};

namespace
{
// The spare points of this thread, while a PointsKeptOnThisThread of its own lives; a plain pointer, as
// MinGW's runtime may free a thread's thread_local storage before it destroys what is held there.
thread_local SparePoints* sparePointsOfThisThread = nullptr;

std::unique_ptr<juce::XmlElement> newPoint()
{
    if (auto* spare = sparePointsOfThisThread)
        return spare->take();

    return std::make_unique<juce::XmlElement> (pointTag);
}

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

    // A kept point has these three attributes in this order already: only their values change.
    auto point = newPoint();
    setNumberAttribute (*point, xName, (double) x);
    setNumberAttribute (*point, yName, (double) y);
    setNumberAttribute (*point, curveName, carriedCurve);
    carriedCurve = (double) curve / 100.0;

    block->element (envelopes).addChildElement (point.release());
    return index + groupSize;
}

PointsKeptOnThisThread::PointsKeptOnThisThread() noexcept
    : points (new (std::nothrow) SparePoints())
    , previous (points != nullptr ? sparePointsOfThisThread : nullptr)
{
    if (points != nullptr)
        sparePointsOfThisThread = points;
}

PointsKeptOnThisThread::~PointsKeptOnThisThread()
{
    if (points == nullptr)
        return;

    sparePointsOfThisThread = previous;
    delete points;
}

void keepEnvelopePoints (juce::XmlElement& envelope) noexcept
{
    auto* spare = sparePointsOfThisThread;

    if (spare == nullptr)
        return;

    while (auto* point = envelope.getFirstChildElement())
    {
        if (! spare->keep (*point))
            return;

        envelope.removeChildElement (point, false);
    }
}

} // namespace thorne
