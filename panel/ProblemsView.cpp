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

std::optional<int> ProblemsView::add (const LogPiece& piece, int wholeLine)
{
    const auto problem = holdsProblem (piece.text);

    if (piece.text.isEmpty() || (piece.isItem && ! problem))
        return std::nullopt;

    problemsHeld = problemsHeld || problem;
    const auto firstChanged = text.append (piece.text);
    wholeLines.resize ((size_t) text.getNumLines());

    for (auto line = firstChanged; line < text.getNumLines(); ++line)
        wholeLines[(size_t) line] = wholeLine + line - firstChanged;

    return firstChanged;
}

void ProblemsView::clear()
{
    text.clear();
    wholeLines.assign (1, 0);
    problemsHeld = false;
}

int ProblemsView::lineAtOrAfter (int wholeLine) const
{
    const auto at = std::lower_bound (wholeLines.begin(), wholeLines.end(), wholeLine);
    return std::min ((int) (at - wholeLines.begin()), text.getNumLines() - 1);
}
