#pragma once

#include "panel/LogText.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

/** A text of the log and where its lines break into rows that fit a width in a font: after the spaces
    that end a word, and inside a word wider than a row. Text added is laid out when next asked for, so
    a view not shown costs only the text; then only the lines that changed are measured again, and a
    new width measures only the lines wider than it. */
class LogRows
{
public:
    explicit LogRows (juce::Font font);

    const juce::Font& getFont() const { return font; }
    const LogText& getText() const { return text; }

    /** Adds text at the end, as LogText::append does; returns the first line it changed. */
    int append (const juce::String& added);
    void clear();

    /** Lays out the lines that changed since, then every line again for a new width; a width of zero or
        less keeps each line on one row. The rows below are those of the last layout. */
    void layOut (float width);

    int getNumRows() const { return (int) rowStarts.size(); }

    /** The row's characters, without its line's '\n'. */
    juce::Range<int> getRowRange (int row) const;
    juce::String getRowText (int row) const;

    /** The row a caret at the position is shown in: where a line wraps, the position begins a row. */
    int rowAt (int position) const;

    /** How far from the row's left the position is drawn. */
    float xOf (int row, int position) const;

    /** The position in the row nearest to a distance from its left; one that wraps keeps its last
        position for the next row. */
    int positionAt (int row, float x) const;

    /** The width the row's text takes, without the spaces that it ends with and that may pass the edge. */
    float getTextWidth (int row) const;

private:
    /** Lays every line out again for the width. */
    void setWidth (float width);

    /** Lays the lines out again from the given one on, after text was added there. */
    void update (int firstChangedLine);

    bool wraps (float lineWidth) const { return width > 0.0f && lineWidth > width; }
    void breakLine (int line, const std::vector<float>& edges);

    LogText text;
    const juce::Font font;
    float width = 0.0f;
    std::vector<int> rowStarts;
    std::vector<float> lineWidths;
    std::optional<int> firstNotLaidOut; // the first line changed since the last layout
};
