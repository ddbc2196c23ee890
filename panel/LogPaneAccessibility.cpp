/*
 * Lets a screen reader read the log, find its caret and select in it. The handler made here
 * carries a text interface that keeps no state: it passes each question to the pane, so a reader
 * gets the text in view, whole log or problems. Positions on screen are converted to and from the
 * pane's own coordinates on the way.
 */
#include "panel/LogPaneAccessibility.h"

#include "panel/LogPane.h"

namespace
{
class LogTextInterface : public juce::AccessibilityTextInterface
{
public:
    explicit LogTextInterface (LogPane& paneToRead)
        : pane (paneToRead)
    {
    }

    bool isDisplayingProtectedText() const override { return false; }
    bool isReadOnly() const override { return true; }
    int getTotalNumCharacters() const override { return pane.getTotalNumChars(); }
    juce::Range<int> getSelection() const override { return pane.getHighlightedRegion(); }
    // This is the pane's one selection, so what a reader selects is also what the user sees
    // highlighted.
    void setSelection (juce::Range<int> range) override { pane.setHighlightedRegion (range); }
    int getTextInsertionOffset() const override { return pane.getCaretPosition(); }
    juce::String getText (juce::Range<int> range) const override { return pane.getTextInRange (range); }

    // The log is the batch's record: a reader cannot change it.
    void setText (const juce::String&) override {}

    juce::RectangleList<int> getTextBounds (juce::Range<int> range) const override
    {
        juce::RectangleList<int> onScreen;

        // The pane answers in its own coordinates, while accessibility clients expect those of the
        // screen.
        for (const auto& area : pane.getTextBounds (range))
            onScreen.add (pane.localAreaToGlobal (area));

        return onScreen;
    }

    int getOffsetAtPoint (juce::Point<int> point) const override
    {
        // A null source component means the point is given in screen coordinates.
        return pane.getPositionAt (pane.getLocalPoint (nullptr, point).toFloat());
    }

private:
    // Held by reference, so the pane must outlive the handler that owns this interface.
    LogPane& pane;
};
} // namespace

std::unique_ptr<juce::AccessibilityHandler> createLogPaneAccessibility (LogPane& pane)
{
    return std::make_unique<juce::AccessibilityHandler> (
            pane, juce::AccessibilityRole::staticText, juce::AccessibilityActions(),
            juce::AccessibilityHandler::Interfaces { std::make_unique<LogTextInterface> (pane) });
}
