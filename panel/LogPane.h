#pragma once

#include "panel/LogRows.h"
#include "panel/ProblemsView.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The log of a batch: read-only text, wrapped at the pane's width, that can be selected, copied and
    scrolled by the mouse and by the keyboard (Ctrl+A, Ctrl+C, the arrows, Home and End, Page Up and
    Page Down, Ctrl+Home and Ctrl+End), by rows whatever its length. It shows the whole log, or only its
    problems (ProblemsView); what is selected, copied and read is what is shown. Text is added at the
    end as a batch writes it; each addition costs its own length, and a paint draws only the rows on
    screen. Below the text, a strip holds the controls the panel places there. */
class LogPane : public juce::Component, private juce::ScrollBar::Listener
{
public:
    LogPane();
    ~LogPane() override;

    /** Adds text at the end: several lines or a part of one. A view that showed the end follows it; one
        scrolled up stays where it is, and the selection stays. Called on the message thread, as every
        other function of a component. */
    void append (const juce::String& text);

    /** Adds a batch's pieces at the end, as append does; the items without a problem are left out of the
        view of the problems only. */
    void append (const std::vector<LogPiece>& pieces);

    /** Shows only the problems, or the whole log again. The line at the top stays at the top, or the
        first one shown after it; a view that showed the end shows the other's end. */
    void showProblemsOnly (bool problemsOnly);
    bool isShowingProblemsOnly() const { return problemsOnly; }

    /** Whether a line of the log reports a problem, and whether the log holds any text. */
    bool holdsProblems() const { return problems.holdsProblems(); }
    bool isEmpty() const { return wholeRows.getText().getTotalNumChars() == 0; }

    /** Puts the controls in the strip below the text, from its right edge. */
    void placeBelowText (std::initializer_list<juce::Component*> controls);

    /** Called instead of a copy of a selection the system's clipboard cannot take, with its size. */
    std::function<void (size_t bytes)> onTooLongToCopy;

    /** Shows the text in place of the last, its end in view and the caret there. */
    void setText (const juce::String& text);
    void clear();

    /** The text shown. */
    juce::String getText() const { return shown().getText(); }
    juce::String getTextInRange (juce::Range<int> range) const { return shown().getTextInRange (range); }
    int getTotalNumChars() const { return shown().getTotalNumChars(); }
    int getCaretPosition() const { return caret; }
    bool isReadOnly() const { return true; }

    /** Selects the whole text (true: done, as the keys' functions answer). */
    bool selectAll();
    void setHighlightedRegion (juce::Range<int> range);
    juce::Range<int> getHighlightedRegion() const { return juce::Range<int>::between (anchor, caret); }

    /** Whether the last row is in view, so that text added at the end is shown as it comes. */
    bool isFollowingEnd() const { return following; }

    /** The rows the text is laid out in, the first at the top of the text, and where each one's
        characters are drawn in the pane as it is scrolled now. */
    int getNumRows() const { return rows().getNumRows(); }
    juce::Range<int> getRowRange (int row) const { return rows().getRowRange (row); }
    juce::Rectangle<float> getRowTextBounds (int row) const;

    /** Where the text is drawn: the pane less its scroll bar and a margin; rows wrap at its width. */
    juce::Rectangle<int> getTextArea() const;
    const juce::Font& getFont() const { return rows().getFont(); }

    /** The pane's character nearest to a point in it, and the rectangles a range of its text takes. */
    int getPositionAt (juce::Point<float> point) const;
    juce::RectangleList<int> getTextBounds (juce::Range<int> range) const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override { resized(); }
    bool keyPressed (const juce::KeyPress& key) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override { repaint(); }
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    friend struct juce::TextEditorKeyMapper<LogPane>;

    // What the keys of juce::TextEditorKeyMapper do in a text that cannot be edited.
    bool moveCaretLeft (bool wholeWords, bool selecting);
    bool moveCaretRight (bool wholeWords, bool selecting);
    bool moveCaretUp (bool selecting) { return moveCaretByRows (-1, selecting); }
    bool moveCaretDown (bool selecting) { return moveCaretByRows (1, selecting); }
    bool pageUp (bool selecting);
    bool pageDown (bool selecting);
    bool scrollDown() { return scrollBy (-1); }
    bool scrollUp() { return scrollBy (1); }
    bool moveCaretToTop (bool selecting) { return moveCaretTo (0, selecting); }
    bool moveCaretToStartOfLine (bool selecting);
    bool moveCaretToEnd (bool selecting) { return moveCaretTo (getTotalNumChars(), selecting); }
    bool moveCaretToEndOfLine (bool selecting);
    bool copyToClipboard();
    bool cutToClipboard() { return false; }
    bool pasteFromClipboard() { return false; }
    bool deleteBackwards (bool) { return false; }
    bool deleteForwards (bool) { return false; }
    bool undo() { return false; }
    bool redo() { return false; }

    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;

    const LogRows& rows() const { return problemsOnly ? problems.getRows() : wholeRows; }
    const LogText& shown() const { return rows().getText(); }

    /** Lays the text shown out at the text area's width, with what was added to it while not shown. */
    void layOutShown();
    int topLine() const { return shown().lineAt (rows().getRowRange (firstRow).getStart()); }

    int rowsOnScreen() const;
    int lastFirstRow() const { return std::max (0, getNumRows() - rowsOnScreen()); }
    float rowY (int row) const;
    void scrollTo (int row);
    bool scrollBy (int rowsDown);
    void scrollToShowCaret();
    bool moveCaretTo (int position, bool selecting);
    bool moveCaretByRows (int rowsDown, bool selecting);
    juce::Rectangle<float> selectionArea (int row) const;
    void paintCaret (juce::Graphics& g) const;
    void notifyAccessibility (juce::AccessibilityEvent event);

    LogRows wholeRows;
    ProblemsView problems;
    bool problemsOnly = false;
    std::vector<juce::Component*> belowText;
    juce::ScrollBar scrollBar { true };
    int firstRow = 0;
    int caret = 0;
    int anchor = 0;

    /** Whether the last row was in view when the view last moved: text added then keeps it in view. */
    bool following = true;

    /** The part of a row the wheel has scrolled and the view has not yet moved by. */
    float wheelRows = 0.0f;

    /** Where Up and Down keep the caret, from the left of the text: the column it was moved to last. */
    float caretX = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LogPane)
};
