#pragma once

#include "panel/LogPiece.h"
#include "panel/LogText.h"

#include <optional>

/** The log as it reads when only its problems are asked for: the items whose lines hold a warning or an
    error, each whole (a preset's "> converting" line and what converting it said), and the batch's own
    lines, which say how the batch as a whole went ("done.", a failed sync); in the log's order. It is
    made as the log comes, a piece at a time, each of its lines knowing its line in the whole log. */
class ProblemsView
{
public:
    /** Adds the piece when it is shown here; wholeLine is where the whole log took its first character.
        Gives the first line of the view it changed, or nothing when the piece is not shown here. */
    std::optional<int> add (const LogPiece& piece, int wholeLine);
    void clear();

    const LogText& getText() const { return text; }

    /** Whether a line added so far reports a problem. */
    bool holdsProblems() const { return problemsHeld; }

    /** The whole log's line shown as the view's line, and the view's first line at or after a line of
        the whole log (its last when there is none). */
    int wholeLineOf (int line) const { return wholeLines[(size_t) line]; }
    int lineAtOrAfter (int wholeLine) const;

private:
    LogText text;
    std::vector<int> wholeLines { 0 };
    bool problemsHeld = false;
};
