/*
 * Keeps a growing log in two sets of laid-out rows, the whole text and its problems, and draws the
 * one in view a row at a time. Text goes into both, but just the set in view is laid out; the
 * other waits until it is switched to. Changes to text, size or view run in one order: lay the
 * rows out, place the caret where it must move, then call scrollTo, which needs the new row count.
 * scrollTo also settles whether the end is in view, which decides if later text is followed.
 */
#include "panel/LogPane.h"

#include "panel/FallbackTypeface.h"
#include "panel/LogPaneAccessibility.h"
#include "translation/Messages.h"

namespace
{
/** Space between the pane's edge and its text. */
constexpr int inset = 3;

/** The strip below the text for the panel's controls, and the space around each one. */
constexpr int stripHeight = 26;
// Taken off both sides of the strip, it leaves controls 26 - 2 * 3 = 20 pixels of height.
constexpr int stripGap = 3;

/** Rows a unit of the mouse wheel scrolls, whatever the log's length: a notch of a wheel, which JUCE
    gives as 50/256 of a unit on Linux, moves three rows there (seven on Windows, whose notch JUCE makes
    120/256). */
constexpr float rowsPerWheelUnit = 3.0f * 256.0f / 50.0f;

// Rounded up to whole pixels, so that rows stack without fractions; drawing, hit-testing and the
// count of rows on screen must all use this same height.
float rowHeightOf (const juce::Font& font)
{
    return std::ceil (font.getHeight());
}
} // namespace

// The problems take their font from wholeRows, which must therefore stay declared before them in
// the class.
LogPane::LogPane()
    : wholeRows (FallbackTypeface::fontAround (juce::Font ("arial", 12.0f, juce::Font::plain)))
    , problems (wholeRows.getFont())
{
    setTitle (thorne::messages::logName());
    setWantsKeyboardFocus (true);
    setMouseCursor (juce::MouseCursor::IBeamCursor);

    // The scroll bar is moved by the mouse only; the keyboard stays with the text.
    scrollBar.setWantsKeyboardFocus (false);
    // The bar's range is counted in rows, so a step of 1.0 is one row.
    scrollBar.setSingleStepSize (1.0);
    scrollBar.addListener (this);
    addAndMakeVisible (scrollBar);
}

LogPane::~LogPane()
{
    scrollBar.removeListener (this);
}

void LogPane::append (const juce::String& added)
{
    append (std::vector<LogPiece> { { added, false } });
}

void LogPane::append (const std::vector<LogPiece>& pieces)
{
    // Read before any text is added, since the total grows below. A caret with a selection does
    // not count as being at the end, so the selection survives.
    const auto caretAtEnd = caret == getTotalNumChars() && anchor == caret;
    auto shownChanged = false;

    // The text not shown is laid out when it is shown again.
    for (const auto& piece : pieces)
    {
        if (piece.text.isEmpty())
            continue;

        // The index of the last line so far, which is where the piece begins; it must be taken
        // before the append adds lines.
        const auto wholeLine = wholeRows.getText().getNumLines() - 1;
        wholeRows.append (piece.text);
        // Called on its own line rather than inside the condition below, where || would skip it
        // and the problems would miss the piece.
        const auto inProblems = problems.add (piece, wholeLine);
        shownChanged = shownChanged || ! problemsOnly || inProblems;
    }

    if (! shownChanged)
        return;

    layOutShown();

    if (following && caretAtEnd)
        caret = anchor = getTotalNumChars();

    // Even a view that stays put goes through scrollTo, because the scroll bar's limits must take
    // in the new rows.
    scrollTo (following ? lastFirstRow() : firstRow);
    notifyAccessibility (juce::AccessibilityEvent::textChanged);
}

void LogPane::setText (const juce::String& newText)
{
    wholeRows.clear();
    problems.clear();
    wholeRows.append (newText);
    problems.add ({ newText, false }, 0);
    layOutShown();
    caret = anchor = getTotalNumChars();
    // Drops the column kept for Up and Down, which belonged to the old text.
    caretX = -1.0f;
    scrollTo (lastFirstRow());
    notifyAccessibility (juce::AccessibilityEvent::textChanged);
}

void LogPane::clear()
{
    setText ({});
}

void LogPane::showProblemsOnly (bool only)
{
    if (only == problemsOnly)
        return;

    // Must be read before the switch: topLine, rows and shown all depend on problemsOnly.
    const auto line = topLine();
    problemsOnly = only;
    const auto lineNow = only ? problems.lineAtOrAfter (line) : problems.wholeLineOf (line);
    layOutShown();

    // The selection belonged to the other text; the caret goes to the top line, or stays at the end.
    caret = anchor = following ? getTotalNumChars() : shown().getLineStart (lineNow);
    caretX = -1.0f;
    scrollTo (following ? lastFirstRow() : rows().rowAt (shown().getLineStart (lineNow)));
    notifyAccessibility (juce::AccessibilityEvent::textChanged);
}

void LogPane::layOutShown()
{
    const auto width = (float) getTextArea().getWidth();

    if (problemsOnly)
        problems.layOut (width);
    else
        wholeRows.layOut (width);
}

void LogPane::placeBelowText (std::initializer_list<juce::Component*> controls)
{
    for (auto* control : controls)
    {
        belowText.push_back (control);
        addAndMakeVisible (control);
    }

    resized();
}

juce::Rectangle<int> LogPane::getTextArea() const
{
    // The bar's width is read from the bar itself, so resized must place the bar before rows are
    // laid out at this width.
    return getLocalBounds()
            .withTrimmedRight (scrollBar.getWidth())
            .withTrimmedBottom (belowText.empty() ? 0 : stripHeight)
            .reduced (inset);
}

int LogPane::rowsOnScreen() const
{
    // A row that fits in part is not counted: 100 pixels with rows of 14 give 7. At least one is
    // reported, even for a pane with no height yet.
    return std::max (1, (int) ((float) getTextArea().getHeight() / rowHeightOf (getFont())));
}

float LogPane::rowY (int row) const
{
    return (float) getTextArea().getY() + (float) (row - firstRow) * rowHeightOf (getFont());
}

juce::Rectangle<float> LogPane::getRowTextBounds (int row) const
{
    return { (float) getTextArea().getX(), rowY (row), rows().getTextWidth (row), rowHeightOf (getFont()) };
}

int LogPane::getPositionAt (juce::Point<float> point) const
{
    const auto area = getTextArea().toFloat();
    // Rounding down matters above the text: with rows of 14, a point 5 pixels above the area gives
    // the row before firstRow, where a plain cast would give firstRow. The limit below then keeps
    // it among the rows that exist.
    const auto row = firstRow + (int) std::floor ((point.y - area.getY()) / rowHeightOf (getFont()));
    return rows().positionAt (juce::jlimit (0, getNumRows() - 1, row), point.x - area.getX());
}

juce::RectangleList<int> LogPane::getTextBounds (juce::Range<int> range) const
{
    juce::RectangleList<int> bounds;
    const auto x = (float) getTextArea().getX();

    // Gives a rectangle per row, including rows scrolled out of view, whose rectangles lie outside
    // the text area.
    for (auto row = rows().rowAt (range.getStart()); row <= rows().rowAt (range.getEnd()); ++row)
    {
        const auto rowRange = rows().getRowRange (row).getIntersectionWith (range);
        const auto left = x + rows().xOf (row, rowRange.getStart());
        const auto right = x + rows().xOf (row, rowRange.getEnd());
        bounds.add (juce::Rectangle<float> (left, rowY (row), right - left, rowHeightOf (getFont()))
                            .getSmallestIntegerContainer());
    }

    return bounds;
}

void LogPane::resized()
{
    auto area = getLocalBounds();
    auto strip = area.removeFromBottom (belowText.empty() ? 0 : stripHeight).reduced (stripGap);

    for (auto* control : belowText)
    {
        // A button's width is fitted to its text first, as the next step reads it; other controls
        // keep the width they came with.
        if (auto* button = dynamic_cast<juce::TextButton*> (control))
            button->changeWidthToFitText (strip.getHeight());

        control->setBounds (strip.removeFromRight (control->getWidth()));
        strip.removeFromRight (stripGap);
    }

    scrollBar.setBounds (area.removeFromRight (getLookAndFeel().getDefaultScrollbarWidth()));

    // The row at the top stays at the top, unless the end was in view: then it stays in view.
    const auto top = rows().getRowRange (firstRow).getStart();
    // The top is remembered as a character, not a row, because a new width wraps the text into
    // different rows.
    layOutShown();
    scrollTo (following ? lastFirstRow() : rows().rowAt (top));
}

void LogPane::scrollTo (int row)
{
    // With 100 rows and 20 on screen, the last first row is 80: asking for 85 gives 80 and
    // following, asking for 79 stops following. A text shorter than the pane always follows. The
    // bar is set without notification, so it does not call back into here.
    firstRow = juce::jlimit (0, lastFirstRow(), row);
    following = firstRow >= lastFirstRow();
    scrollBar.setRangeLimits (0.0, (double) getNumRows(), juce::dontSendNotification);
    scrollBar.setCurrentRange ((double) firstRow, (double) rowsOnScreen(), juce::dontSendNotification);
    repaint();
}

bool LogPane::scrollBy (int rowsDown)
{
    scrollTo (firstRow + rowsDown);
    return true;
}

void LogPane::scrollBarMoved (juce::ScrollBar*, double newRangeStart)
{
    scrollTo (juce::roundToInt (newRangeStart));
}

void LogPane::scrollToShowCaret()
{
    // Moves as little as will do: with 20 rows on screen, a caret on row 35 below the view makes
    // row 16 the first.
    const auto row = rows().rowAt (caret);

    if (row < firstRow)
        scrollTo (row);
    else if (row >= firstRow + rowsOnScreen())
        scrollTo (row - rowsOnScreen() + 1);
}

void LogPane::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (juce::approximatelyEqual (wheel.deltaY, 0.0f))
    {
        juce::Component::mouseWheelMove (e, wheel);
        return;
    }

    // A touchpad sends small steps; their parts of a row add up.
    wheelRows -= (wheel.isReversed ? -wheel.deltaY : wheel.deltaY) * rowsPerWheelUnit;
    // The cast drops the fraction towards zero in either direction. Steps of 0.3 rows move nothing
    // three times; the fourth reaches 1.2, scrolls one row and leaves 0.2.
    const auto whole = (int) wheelRows;
    wheelRows -= (float) whole;
    scrollBy (whole);
}

void LogPane::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::TextEditor::backgroundColourId));
    g.setFont (getFont());

    const auto x = getTextArea().getX();
    const auto ascent = getFont().getAscent();
    // Whole rows only: the space below the last that fits stays empty rather than showing half a line.
    const auto end = std::min (getNumRows(), firstRow + rowsOnScreen());

    for (auto row = firstRow; row < end; ++row)
    {
        const auto rowText = rows().getRowText (row);
        const auto baseline = juce::roundToInt (rowY (row) + ascent);
        const auto selected = selectionArea (row);

        g.setColour (findColour (juce::TextEditor::highlightColourId));
        g.fillRect (selected);
        g.setColour (findColour (juce::TextEditor::textColourId));
        g.drawSingleLineText (rowText, x, baseline);

        if (! selected.isEmpty())
        {
            // The row is drawn again in the highlight's text colour, clipped to the selection, so
            // letters keep their places; the saved state lifts the clip before the next row.
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (selected.getSmallestIntegerContainer());
            g.setColour (findColour (juce::TextEditor::highlightedTextColourId));
            g.drawSingleLineText (rowText, x, baseline);
        }
    }

    if (hasKeyboardFocus (false))
        paintCaret (g);
}

juce::Rectangle<float> LogPane::selectionArea (int row) const
{
    const auto selection = getHighlightedRegion();
    const auto rowRange = rows().getRowRange (row);

    // A selection that goes on past the row (its line's end, or where it wraps) reaches the right edge.
    const auto pastRow = selection.contains (rowRange.getEnd());

    if (selection.getIntersectionWith (rowRange).isEmpty() && ! pastRow)
        return {};

    const auto area = getTextArea().toFloat();
    const auto from = std::max (selection.getStart(), rowRange.getStart());
    const auto left = area.getX() + (from == rowRange.getStart() ? 0.0f : rows().xOf (row, from));
    const auto right = pastRow ? area.getRight() : area.getX() + rows().xOf (row, selection.getEnd());
    return { left, rowY (row), right - left, rowHeightOf (getFont()) };
}

void LogPane::paintCaret (juce::Graphics& g) const
{
    const auto row = rows().rowAt (caret);

    if (row < firstRow || row >= firstRow + rowsOnScreen())
        return;

    g.setColour (findColour (juce::CaretComponent::caretColourId));
    g.fillRect (juce::Rectangle<float> ((float) getTextArea().getX() + rows().xOf (row, caret), rowY (row),
                                        1.5f, rowHeightOf (getFont())));
}

std::unique_ptr<juce::AccessibilityHandler> LogPane::createAccessibilityHandler()
{
    return createLogPaneAccessibility (*this);
}

void LogPane::notifyAccessibility (juce::AccessibilityEvent event)
{
    // There is no handler while the pane is not in a window, and then nobody to tell.
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (event);
}
