// The log pane's caret and selection, as the keys and the mouse move them.

#include "panel/LogPane.h"

namespace
{
/** The longest text, in bytes of UTF-8, the system's clipboard takes from the window. JUCE's X11
    clipboard hands another program no text of 1,000,000 bytes or more (that would take X11's
    incremental transfer, which it does not make): it answers as if there were nothing to copy. The
    clipboards of Windows and macOS take any length. */
#if JUCE_LINUX || JUCE_BSD
constexpr size_t longestClipboardText = 999'999;
#else
constexpr size_t longestClipboardText = std::numeric_limits<size_t>::max();
#endif
} // namespace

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
    const auto row = rows().rowAt (caret);
    const auto x = caretX >= 0.0f ? caretX : rows().xOf (row, caret);
    moveCaretTo (rows().positionAt (juce::jlimit (0, getNumRows() - 1, row + rowsDown), x), selecting);
    caretX = x;
    return true;
}

bool LogPane::moveCaretLeft (bool wholeWords, bool selecting)
{
    if (! selecting && anchor != caret)
        return moveCaretTo (getHighlightedRegion().getStart(), false);

    return moveCaretTo (wholeWords ? shown().wordStartBefore (caret) : caret - 1, selecting);
}

bool LogPane::moveCaretRight (bool wholeWords, bool selecting)
{
    if (! selecting && anchor != caret)
        return moveCaretTo (getHighlightedRegion().getEnd(), false);

    return moveCaretTo (wholeWords ? shown().wordEndAfter (caret) : caret + 1, selecting);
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
    return moveCaretTo (rows().getRowRange (rows().rowAt (caret)).getStart(), selecting);
}

bool LogPane::moveCaretToEndOfLine (bool selecting)
{
    return moveCaretTo (rows().positionAt (rows().rowAt (caret), std::numeric_limits<float>::max()),
                        selecting);
}

bool LogPane::copyToClipboard()
{
    const auto selection = getHighlightedRegion();

    if (selection.isEmpty())
        return true;

    const auto selected = getTextInRange (selection);

    if (const auto bytes = selected.getNumBytesAsUTF8(); bytes > longestClipboardText)
    {
        if (onTooLongToCopy)
            onTooLongToCopy (bytes);
    }
    else
    {
        juce::SystemClipboard::copyTextToClipboard (selected);
    }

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
    const auto word = shown().wordAround (getPositionAt (e.position));
    moveCaretTo (word.getStart(), false);
    moveCaretTo (word.getEnd(), true);
}
