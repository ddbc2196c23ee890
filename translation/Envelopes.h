#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace thorne
{

/** The three Thorne 2 envelope elements that the parameter walk fills with "point" children. */
struct EnvelopeElements
{
    juce::XmlElement& subPitch;
    juce::XmlElement& subAmp;
    juce::XmlElement& clickAmp;
};

/** Converts Thorne 1 envelope break-points into Thorne 2 "point" elements.

    Each envelope is a block of 64 groups of four values: active flag, x, y, curve. Indices 0-255 hold
    "subPitchEnv", 258-513 "subAmpEnv" and 514-769 "clickAmpEnv0". Thorne 2 stores each point's curve
    on the point after it, so the converter carries one curve from point to point within a block. */
class EnvelopeConverter
{
public:
    /** True for the indices that belong to an envelope block. */
    static bool isEnvelopeIndex (int index) noexcept;

    /** Handles the value at this index and returns the index the walk goes on with: past the group when
        it made a point, the next one otherwise. */
    int convert (int index, const std::vector<float>& values, EnvelopeElements& envelopes);

private:
    double carriedCurve = 0.0;
};

class SparePoints;

/** While it lives, the points of the documents deleted on the thread that made it are kept for the
    next documents that thread makes: one for each thread that converts many presets. A thread without
    one makes and deletes each point afresh. Made and ended on the same thread. */
class PointsKeptOnThisThread
{
public:
    PointsKeptOnThisThread() noexcept;
    ~PointsKeptOnThisThread();

private:
    SparePoints* points;   // none when its memory could not be had: points are then made afresh
    SparePoints* previous; // this thread's, before this one

    JUCE_DECLARE_NON_COPYABLE (PointsKeptOnThisThread)
};

/** Takes the "point" children off an envelope element about to be deleted and keeps them for the
    next points this thread makes, where it keeps points; stops at the first child of another form,
    left to the envelope. */
void keepEnvelopePoints (juce::XmlElement& envelope) noexcept;

} // namespace thorne
