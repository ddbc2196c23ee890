/*
 * Measures the log's lines in a font, breaks them into rows, and maps between text positions, rows
 * and distances across a row. New text goes straight into the LogText and is noted as changed;
 * layOut later measures it and brings the sorted row starts up to date, which the row queries then
 * search. Rows are to be read after layOut, since until then they describe the text as it was.
 * Stored line widths do not depend on the row width, which lets setWidth skip measuring lines that
 * fit.
 */
#include "panel/LogRows.h"

#include <algorithm>

namespace
{
/** Where each character of the text starts, and after the last where the text ends, in the font. */
std::vector<float> characterEdges (const juce::Font& font, const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    font.getGlyphPositions (text, glyphs, offsets);

    // One offset for each code point and one for the end: breakLine and positionAt index the edges
    // by character and need exactly that count.
    if (offsets.size() == text.length() + 1)
        return { offsets.begin(), offsets.end() };

    // Windows' own typefaces measure UTF-16 units: a character outside the first plane takes two.
    std::vector<float> edges;
    int unit = 0;

    // With a character above 0xffff between "a" and "b", the units visited are 0, 1, 3 and 4: four
    // edges for three characters. The end's edge is pushed before the return, so even an empty
    // text has one and back() is valid.
    for (auto p = text.getCharPointer();; unit += p.getAndAdvance() > 0xffff ? 2 : 1)
    {
        edges.push_back (offsets[std::min (unit, offsets.size() - 1)]);

        if (p.isEmpty())
            return edges;
    }
}

bool isSpace (juce::juce_wchar c)
{
    return juce::CharacterFunctions::isWhitespace (c);
}
} // namespace

LogRows::LogRows (juce::Font fontToMeasure)
    : font (std::move (fontToMeasure))
{
    update (0);
}

int LogRows::append (const juce::String& added)
{
    const auto firstChanged = text.append (added);

    // Later additions change the same line or ones further down, so the first noted covers them
    // until the next layout.
    if (! firstNotLaidOut)
        firstNotLaidOut = firstChanged;

    return firstChanged;
}

void LogRows::clear()
{
    text.clear();
    firstNotLaidOut = 0;
}

void LogRows::layOut (float newWidth)
{
    // Comes before setWidth, which reads a stored width for every line of the text.
    if (firstNotLaidOut)
        update (*firstNotLaidOut);

    firstNotLaidOut.reset();
    setWidth (newWidth);
}

void LogRows::setWidth (float newWidth)
{
    if (juce::approximatelyEqual (newWidth, width))
        return;

    width = newWidth;
    rowStarts.clear();

    for (int line = 0; line < text.getNumLines(); ++line)
    {
        if (wraps (lineWidths[(size_t) line]))
            breakLine (line, characterEdges (font, text.getLine (line)));
        else
            rowStarts.push_back (text.getLineStart (line));
    }
}

void LogRows::update (int firstChangedLine)
{
    // The changed line may have rows from its shorter text: they go, with its old width. Its start
    // has not moved, as adding text leaves earlier lines alone.
    rowStarts.erase (
            std::lower_bound (rowStarts.begin(), rowStarts.end(), text.getLineStart (firstChangedLine)),
            rowStarts.end());
    lineWidths.resize ((size_t) firstChangedLine);

    for (auto line = firstChangedLine; line < text.getNumLines(); ++line)
    {
        const auto edges = characterEdges (font, text.getLine (line));
        lineWidths.push_back (edges.back());
        breakLine (line, edges);
    }
}

void LogRows::breakLine (int line, const std::vector<float>& edges)
{
    const auto lineStart = text.getLineStart (line);
    rowStarts.push_back (lineStart);

    if (! wraps (edges.back()))
        return;

    const auto characters = text.getLineCharacters (line);
    const auto length = (int) edges.size() - 1;

    for (int rowStart = 0;;)
    {
        // The characters before `fits` fit the row; a row holds one character however wide it is.
        auto fits = rowStart + 1;

        while (fits < length && edges[(size_t) fits + 1] - edges[(size_t) rowStart] <= width)
            ++fits;

        if (fits == length)
            return;

        // The search starts at the first character that does not fit, as a space there may pass
        // the edge. With characters 10 wide and a width of 50, "ab cd ef" gives fits 5, a space,
        // so the next row starts at 6. At a width of 40 fits is 4, the search goes back to the
        // space at 2, and the next row starts at 3.
        auto space = fits;

        while (space > rowStart && ! isSpace (characters[(size_t) space]))
            --space;

        // A row ends after the spaces that follow its last word, which may pass the edge as they are
        // not seen; a word longer than a row is broken where the row is full.
        auto next = isSpace (characters[(size_t) space]) ? space + 1 : fits;

        while (next < length && isSpace (characters[(size_t) next]))
            ++next;

        if (next == length)
            return;

        rowStarts.push_back (lineStart + next);
        rowStart = next;
    }
}

juce::Range<int> LogRows::getRowRange (int row) const
{
    const auto start = rowStarts[(size_t) row];
    const auto lineEnd = text.getLineEnd (text.lineAt (start));
    // The next row may belong to the next line, one past the '\n': for "ab\nc" the rows start at 0
    // and 3, and row 0 ends at 2.
    const auto end = row + 1 < getNumRows() ? std::min (rowStarts[(size_t) row + 1], lineEnd) : lineEnd;
    return { start, end };
}

juce::String LogRows::getRowText (int row) const
{
    const auto range = getRowRange (row);
    const auto line = text.lineAt (range.getStart());
    const auto lineStart = text.getLineStart (line);
    return text.getLine (line).substring (range.getStart() - lineStart, range.getEnd() - lineStart);
}

int LogRows::rowAt (int position) const
{
    const auto after = std::upper_bound (rowStarts.begin(), rowStarts.end(), position);
    return std::max (0, (int) (after - rowStarts.begin()) - 1);
}

float LogRows::xOf (int row, int position) const
{
    const auto range = getRowRange (row);
    const auto count = juce::jlimit (0, range.getLength(), position - range.getStart());
    return font.getStringWidthFloat (getRowText (row).substring (0, count));
}

int LogRows::positionAt (int row, float x) const
{
    const auto range = getRowRange (row);
    const auto edges = characterEdges (font, getRowText (row));
    // A row starting exactly where this one ends means a wrap; after a '\n' it would start one
    // further.
    const auto wrapsOn = row + 1 < getNumRows() && rowStarts[(size_t) row + 1] == range.getEnd();
    const auto last = range.getLength() - (wrapsOn && range.getLength() > 0 ? 1 : 0);
    int index = 0;

    // Passes a character once x is beyond its middle: with edges 0, 10 and 20, x = 14 gives index
    // 1. A huge x stops at the last position allowed.
    while (index < last && (edges[(size_t) index] + edges[(size_t) index + 1]) * 0.5f < x)
        ++index;

    return range.getStart() + index;
}

float LogRows::getTextWidth (int row) const
{
    return font.getStringWidthFloat (getRowText (row).trimEnd());
}
