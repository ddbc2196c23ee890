#pragma once

#include "files/platform/Fonts.h"

#include <juce_graphics/juce_graphics.h>

#include <unordered_map>
#include <vector>

/** A typeface that draws every character it can be given. JUCE draws a text with one typeface and
    draws a box for each character that typeface lacks; this one splits a text into runs of characters
    that one typeface draws, its own first, and lays out and draws each run with its typeface: a
    character its own lacks goes to the first installed face the system names for it
    (platform::facesDrawing). The face chosen for a character is kept, and a text of ASCII alone goes to
    its own typeface whole, at its own cost. */
class FallbackTypeface : public juce::Typeface
{
public:
    /** The typeface that draws with the given one, and with others where it lacks a character. */
    static juce::Typeface::Ptr around (juce::Typeface::Ptr own);

    /** The font at the height, drawn by the fallbacks of the font's own typeface. */
    static juce::Font fontAround (const juce::Font& font);

    float getAscent() const override { return faces.front()->getAscent(); }
    float getDescent() const override { return faces.front()->getDescent(); }
    float getHeightToPointsFactor() const override { return faces.front()->getHeightToPointsFactor(); }
    bool isHinted() const override { return faces.front()->isHinted(); }

    float getStringWidth (const juce::String& text) override;
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs,
                            juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override;
    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform,
                                           float fontHeight) override;

private:
    explicit FallbackTypeface (juce::Typeface::Ptr own);

    /** A run of characters [start, end) of a text that one face draws, by its place in `faces`. */
    struct Run
    {
        int start, end, face;
    };

    std::vector<Run> runsOf (const juce::String& text);
    void addRun (const juce::String& text, const Run& run, juce::Array<int>& glyphs,
                 juce::Array<float>& xOffsets, float& x);
    int faceOf (juce::juce_wchar character);
    juce::Typeface* faceOfGlyph (int glyphNumber) const;

    juce::CriticalSection lock;
    std::vector<juce::Typeface::Ptr> faces;            // its own first
    std::vector<thorne::platform::FontFace> installed; // each face's, as the system names it
    std::unordered_map<juce::juce_wchar, int> chosen;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FallbackTypeface)
};
