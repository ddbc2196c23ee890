#pragma once

#include "panel/LogPiece.h"
#include "panel/LogRows.h"

/** The log as it reads when only its problems are asked for: the items whose lines hold a warning or an
    error, each whole (a preset's "> converting" line and what converting it said), and the batch's own
    lines, which say how the batch as a whole went ("done.", a failed sync); in the log's order. It is
    made as the log comes, a piece at a time, each of its lines knowing its line in the whole log. */
class ProblemsView
{
public:
    /** A view whose rows are measured in the font. */
    explicit ProblemsView (juce::Font font);

    /** Adds the piece when it is shown here, and says whether it is; wholeLine is where the whole log
        took its first character. */
    bool add (const LogPiece& piece, int wholeLine);
    void clear();

    /** The view's text and its rows, and their layout for the width (LogRows::layOut). */
    const LogRows& getRows() const { return rows; }
    void layOut (float width) { rows.layOut (width); }

    /** Whether a line added so far reports a problem. */
    bool holdsProblems() const { return problemsHeld; }

    /** The whole log's line shown as the view's line, and the view's first line at or after a line of
        the whole log (its last when there is none). */
    int wholeLineOf (int line) const { return wholeLines[(size_t) line]; }
    int lineAtOrAfter (int wholeLine) const;

private:
    LogRows rows;
    std::vector<int> wholeLines { 0 };
    bool problemsHeld = false;
};
