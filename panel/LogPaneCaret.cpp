// The log pane's caret and selection, as the keys and the mouse move them.

#include "panel/LogPane.h"

bool LogPane::selectAll()
{
    anchor = 0;
    caret = getTotalNumChars();
    repaint();
    notifyAccessibility (juce::AccessibilityEvent::textSelectionChanged);
    return true;
}

void LogPane::setHighlightedRegion (juce::Range<int> range)
{
    moveCaretTo (range.getStart(), false);
    moveCaretTo (range.getEnd(), true);
}

bool LogPane::moveCaretTo (int position, bool selecting)
{
    caret = juce::jlimit (0, getTotalNumChars(), position);

    if (! selecting)
        anchor = caret;

    caretX = -1.0f;
    scrollToShowCaret();
    repaint();
    notifyAccessibility (juce::AccessibilityEvent::textSelectionChanged);
    return true;
}

bool LogPane::moveCaretByRows (int rowsDown, bool selecting)
{
    const auto row = rows.rowAt (caret);
    const auto x = caretX >= 0.0f ? caretX : rows.xOf (row, caret);
    moveCaretTo (rows.positionAt (juce::jlimit (0, getNumRows() - 1, row + rowsDown), x), selecting);
    caretX = x;
    return true;
}

bool LogPane::moveCaretLeft (bool wholeWords, bool selecting)
{
    if (! selecting && anchor != caret)
        return moveCaretTo (getHighlightedRegion().getStart(), false);

    return moveCaretTo (wholeWords ? text.wordStartBefore (caret) : caret - 1, selecting);
}

bool LogPane::moveCaretRight (bool wholeWords, bool selecting)
{
    if (! selecting && anchor != caret)
        return moveCaretTo (getHighlightedRegion().getEnd(), false);

    return moveCaretTo (wholeWords ? text.wordEndAfter (caret) : caret + 1, selecting);
}

bool LogPane::pageUp (bool selecting)
{
    scrollBy (-rowsOnScreen());
    return moveCaretByRows (-rowsOnScreen(), selecting);
}

bool LogPane::pageDown (bool selecting)
{
    scrollBy (rowsOnScreen());
    return moveCaretByRows (rowsOnScreen(), selecting);
}

bool LogPane::moveCaretToStartOfLine (bool selecting)
{
    return moveCaretTo (rows.getRowRange (rows.rowAt (caret)).getStart(), selecting);
}

bool LogPane::moveCaretToEndOfLine (bool selecting)
{
    return moveCaretTo (rows.positionAt (rows.rowAt (caret), std::numeric_limits<float>::max()), selecting);
}

bool LogPane::copyToClipboard()
{
    if (const auto selection = getHighlightedRegion(); ! selection.isEmpty())
        juce::SystemClipboard::copyTextToClipboard (getTextInRange (selection));

    return true;
}

bool LogPane::keyPressed (const juce::KeyPress& key)
{
    return juce::TextEditorKeyMapper<LogPane>::invokeKeyFunction (*this, key);
}

void LogPane::mouseDown (const juce::MouseEvent& e)
{
    // Dragging past the top or the bottom scrolls, as the drag is repeated while the button is held.
    beginDragAutoRepeat (50);
    moveCaretTo (getPositionAt (e.position), e.mods.isShiftDown());
}

void LogPane::mouseDrag (const juce::MouseEvent& e)
{
    moveCaretTo (getPositionAt (e.position), true);
}

void LogPane::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto word = text.wordAround (getPositionAt (e.position));
    moveCaretTo (word.getStart(), false);
    moveCaretTo (word.getEnd(), true);
}
