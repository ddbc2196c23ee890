/*
 * Filters the log piece by piece into rows of its own and keeps, beside them, the whole log's line
 * number for each row of text. add fills both together and clear resets both, so wholeLines has an
 * entry for each line that lineAtOrAfter can return.
 */
#include "panel/ProblemsView.h"

#include "translation/Messages.h"

#include <algorithm>

namespace
{
bool holdsProblem (const juce::String& text)
{
    for (const auto& line : juce::StringArray::fromLines (text))
        if (thorne::messages::isProblemLine (line))
            return true;

    return false;
}
} // namespace

ProblemsView::ProblemsView (juce::Font font)
    : rows (std::move (font))
{
}

bool ProblemsView::add (const LogPiece& piece, int wholeLine)
{
    const auto problem = holdsProblem (piece.text);

    if (piece.text.isEmpty() || (piece.isItem && ! problem))
        return false;

    problemsHeld = problemsHeld || problem;
    const auto firstChanged = rows.append (piece.text);
    const auto lines = rows.getText().getNumLines();
    wholeLines.resize ((size_t) lines);

    for (auto line = firstChanged; line < lines; ++line)
        wholeLines[(size_t) line] = wholeLine + line - firstChanged;

    return true;
}

void ProblemsView::clear()
{
    rows.clear();
    wholeLines.assign (1, 0);
    problemsHeld = false;
}

int ProblemsView::lineAtOrAfter (int wholeLine) const
{
    const auto at = std::lower_bound (wholeLines.begin(), wholeLines.end(), wholeLine);
    return std::min ((int) (at - wholeLines.begin()), rows.getText().getNumLines() - 1);
}
