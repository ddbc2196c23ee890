#include "panel/LogPane.h"
#include "Contrast.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
const juce::String errorLine =
        "ERROR : Could not find file : /Library/Application Support/Halvorn/Thorne1/Clicks/"
        "Factory Kits/Acoustic/Snare Brushed Soft 07.wav";

/** A pane the size of the window's. */
struct WindowSizedPane : LogPane
{
    WindowSizedPane() { setBounds (0, 0, 560, 200); }
};

juce::ScrollBar& scrollBarOf (LogPane& pane)
{
    for (auto* c : pane.getChildren())
        if (auto* bar = dynamic_cast<juce::ScrollBar*> (c))
            return *bar;

    throw std::runtime_error ("no scroll bar");
}

juce::MouseEvent mouseAt (LogPane& pane, juce::Point<float> point, juce::ModifierKeys modifiers = {},
                          int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             point,
             modifiers,
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             &pane,
             &pane,
             now,
             point,
             now,
             clicks,
             false };
}

juce::String lines (int first, int count)
{
    juce::String text;

    for (auto i = first; i < first + count; ++i)
        text << "> converting Kits/Kit " << i / 50 << "/Preset " << i << ".preset\n";

    return text;
}

/** The rows that hold the line's characters, which must follow one another and together hold them all. */
std::vector<int> rowsOfLine (LogPane& pane, juce::Range<int> line)
{
    std::vector<int> found;
    auto next = line.getStart();

    for (int row = 0; row < pane.getNumRows(); ++row)
    {
        const auto range = pane.getRowRange (row);

        if (range.getStart() < line.getStart() || range.getStart() >= line.getEnd())
            continue;

        EXPECT_EQ (range.getStart(), next) << "row " << row;
        next = range.getEnd();
        found.push_back (row);
    }

    EXPECT_EQ (next, line.getEnd());
    return found;
}

/** Where the row's characters, without the spaces at its end, are drawn in the pane's font. */
float rightOfDrawnText (LogPane& pane, int row)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (pane.getFont(), pane.getTextInRange (pane.getRowRange (row)),
                          pane.getRowTextBounds (row).getX(), 0.0f);
    return glyphs.getBoundingBox (0, -1, false).getRight();
}

/** The characters of the row drawn at the top of the pane. */
juce::Range<int> rowAtTop (LogPane& pane)
{
    for (int row = 0; row < pane.getNumRows(); ++row)
        if (const auto bounds = pane.getRowTextBounds (row);
            bounds.getY() >= 0 && bounds.getY() < bounds.getHeight())
            return pane.getRowRange (row);

    throw std::runtime_error ("no row at the top");
}

void expectEndInView (LogPane& pane, const juce::String& what)
{
    const auto last = pane.getRowTextBounds (pane.getNumRows() - 1);
    EXPECT_LE (last.getBottom(), (float) pane.getHeight()) << what;
    EXPECT_GE (last.getY(), 0.0f) << what;
}
} // namespace

TEST (LogPane, WrapsLongLinesInsideItsWidthAtSpacesAndInsideLongWords)
{
    // Each case: a line after a short one, the pane's width, and whether its rows (but the last) end after
    // a space, inside a word, or either.
    const struct
    {
        const char* what;
        juce::String line;
        int width;
        std::set<bool> rowsEndAfterSpace;
    } cases[] = {
        { "a missing sample's error", errorLine, 560, { true } },
        { "the same in a narrow pane", errorLine, 180, { true, false } },
        { "a path without a space", juce::String::repeatedString ("Clicks/", 40), 560, { false } },
        { "wide letters", juce::String::repeatedString ("W", 150), 560, { false } },
        { "a word wider than the narrow pane",
          "in " + juce::String::repeatedString ("m", 60) + " out",
          120,
          { true, false } },
    };

    for (const auto& c : cases)
    {
        WindowSizedPane pane;
        pane.setSize (c.width, 200);
        pane.setText ("> converting A.preset\n" + c.line + "\ndone.");
        const auto start = juce::String ("> converting A.preset\n").length();
        const auto rows = rowsOfLine (pane, { start, start + c.line.length() });

        EXPECT_GT (rows.size(), 1u) << c.what;

        const auto area = pane.getTextArea();
        EXPECT_LE (area.getRight(), scrollBarOf (pane).getX()) << c.what;
        std::set<bool> rowsEndAfterSpace;

        for (auto row : rows)
        {
            const auto range = pane.getRowRange (row);
            const auto right = rightOfDrawnText (pane, row);
            EXPECT_LE (right, (float) area.getRight()) << c.what << ", row " << row;
            EXPECT_NEAR (pane.getRowTextBounds (row).getRight(), right, 0.5f) << c.what << ", row " << row;

            if (row == rows.back())
                continue;

            // Full: the word that follows after a space, or else the next character, does not fit; a row
            // breaks inside a word only when it holds no space to break at.
            const auto rowText = pane.getTextInRange (range);
            const auto endsAfterSpace = rowText.endsWithChar (' ');
            const auto rest = pane.getTextInRange ({ range.getEnd(), start + c.line.length() });
            const auto next =
                    endsAfterSpace ? rest.upToFirstOccurrenceOf (" ", false, false) : rest.substring (0, 1);
            EXPECT_GT (pane.getFont().getStringWidthFloat (rowText + next), (float) area.getWidth())
                    << c.what << ", row " << row;
            EXPECT_TRUE (endsAfterSpace || ! rowText.containsChar (' ')) << c.what << ", row " << row;
            rowsEndAfterSpace.insert (endsAfterSpace);
        }

        EXPECT_EQ (rowsEndAfterSpace, c.rowsEndAfterSpace) << c.what;
        EXPECT_EQ (pane.getText(), "> converting A.preset\n" + c.line + "\ndone.") << c.what;
    }
}

TEST (LogPane, MeasuresEachCharacterInItsFont)
{
    // As many characters each, but a narrow letter takes fewer rows than a wide one.
    WindowSizedPane narrow, wide;
    narrow.setText (juce::String::repeatedString ("i", 300));
    wide.setText (juce::String::repeatedString ("W", 300));

    EXPECT_LT (narrow.getNumRows(), wide.getNumRows());
}

TEST (LogPane, WrapsAgainWhenResizedKeepingTheTopRowsText)
{
    WindowSizedPane pane;
    const auto log = juce::String::repeatedString (errorLine + "\n", 40);
    pane.setText (log);
    pane.keyPressed (juce::KeyPress (juce::KeyPress::homeKey, juce::ModifierKeys::commandModifier, 0));
    pane.keyPressed (juce::KeyPress (juce::KeyPress::pageDownKey));
    pane.keyPressed (juce::KeyPress (juce::KeyPress::pageDownKey));
    const auto top = rowAtTop (pane).getStart();
    const auto rowsAt560 = pane.getNumRows();
    ASSERT_GT (top, 0);

    for (auto width : { 300, 120, 560 })
    {
        pane.setSize (width, 200);
        EXPECT_EQ (pane.getNumRows() > rowsAt560, width < 560) << width;
        for (int row = 0; row < pane.getNumRows(); ++row)
            EXPECT_LE (rightOfDrawnText (pane, row), (float) scrollBarOf (pane).getX())
                    << width << ", row " << row;

        const auto atTop = rowAtTop (pane);
        EXPECT_TRUE (atTop.getStart() <= top && top <= atTop.getEnd()) << width;
        EXPECT_FALSE (pane.isFollowingEnd()) << width;
    }

    EXPECT_EQ (pane.getNumRows(), rowsAt560);
    EXPECT_EQ (pane.getText(), log);
}

TEST (LogPane, FollowsTheEndAsLinesComeInPiecesOfAnySize)
{
    WindowSizedPane pane;
    juce::String all;

    // Whole lines, a part of one and its rest, several lines with a wrapped one among them.
    for (const auto& piece : { lines (0, 3), juce::String ("> convert"), juce::String ("ing B.preset\n"),
                               lines (3, 20) + errorLine + "\n" + lines (23, 30), lines (53, 1) + "done." })
    {
        pane.append (piece);
        all << piece;

        EXPECT_TRUE (pane.isFollowingEnd()) << piece;
        expectEndInView (pane, piece);
        EXPECT_EQ (pane.getCaretPosition(), pane.getTotalNumChars()) << piece;
    }

    EXPECT_EQ (pane.getText(), all);
}

TEST (LogPane, StaysWhereTheUserScrolledAndKeepsTheSelection)
{
    // Each way a user scrolls up, from a pane that followed the end.
    const struct
    {
        const char* what;
        std::function<void (LogPane&)> scrollUp;
    } cases[] = {
        { "Ctrl+Home",
          [] (LogPane& pane) {
              pane.keyPressed (
                      juce::KeyPress (juce::KeyPress::homeKey, juce::ModifierKeys::commandModifier, 0));
          } },
        { "Page Up", [] (LogPane& pane) { pane.keyPressed (juce::KeyPress (juce::KeyPress::pageUpKey)); } },
        { "the wheel",
          [] (LogPane& pane)
          {
              juce::MouseWheelDetails wheel { 0.0f, 0.6f, false, false, false };
              pane.mouseWheelMove (mouseAt (pane, { 50.0f, 50.0f }), wheel);
          } },
        { "the scroll bar",
          [] (LogPane& pane)
          {
              auto& bar = scrollBarOf (pane);
              bar.setCurrentRange (bar.getCurrentRangeStart() - 30, bar.getCurrentRangeSize(),
                                   juce::sendNotificationSync);
          } },
    };

    for (const auto& c : cases)
    {
        WindowSizedPane pane;
        pane.setText (lines (0, 100));
        c.scrollUp (pane);
        ASSERT_FALSE (pane.isFollowingEnd()) << c.what;

        const auto top = rowAtTop (pane);
        pane.setHighlightedRegion ({ top.getStart() + 2, top.getEnd() });
        const auto selection = pane.getHighlightedRegion();
        pane.append (lines (100, 50) + errorLine);

        EXPECT_EQ (rowAtTop (pane), top) << c.what;
        EXPECT_FALSE (pane.isFollowingEnd()) << c.what;
        EXPECT_EQ (pane.getHighlightedRegion(), selection) << c.what;

        // Back at the end, the pane follows it again, the selection still kept.
        pane.keyPressed (
                juce::KeyPress (juce::KeyPress::endKey,
                                juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0));
        EXPECT_TRUE (pane.isFollowingEnd()) << c.what;
        const auto extended = pane.getHighlightedRegion();
        pane.append ("\n" + lines (150, 40));
        EXPECT_TRUE (pane.isFollowingEnd()) << c.what;
        EXPECT_EQ (pane.getHighlightedRegion(), extended) << c.what;
        expectEndInView (pane, c.what);
    }
}

TEST (LogPane, GivesBackTheTextExactlyAsItWasAdded)
{
    // Pieces a batch may write: without line breaks of the pane's making, whatever wraps.
    const juce::String pieces[] = {
        lines (0, 2),
        "> converting Ünïcødé ",
        juce::CharPointer_UTF8 ("\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xb9.preset\n"),
        errorLine + "\r\n",
        "\n\n",
        juce::String::repeatedString ("Clicks/", 60),
        "",
        "\ndone.",
    };
    WindowSizedPane pane;
    juce::String all;

    for (const auto& piece : pieces)
    {
        pane.append (piece);
        all << piece;
    }

    EXPECT_EQ (pane.getText(), all);
    EXPECT_EQ (pane.getTotalNumChars(), all.length());
    EXPECT_GT (pane.getNumRows(), juce::StringArray::fromLines (all).size());

    // Any range, across lines and the rows a line wraps into, is the text's own.
    for (int start = 0; start < all.length(); start += 7)
        for (auto length : { 0, 1, 5, 60, 400 })
            ASSERT_EQ (pane.getTextInRange ({ start, start + length }), all.substring (start, start + length))
                    << start << " " << length;

    juce::SystemClipboard::copyTextToClipboard ({});
    pane.keyPressed (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
    pane.keyPressed (juce::KeyPress ('c', juce::ModifierKeys::commandModifier, 0));
    EXPECT_EQ (pane.getHighlightedRegion(), juce::Range<int> (0, all.length()));
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), all);

    pane.clear();
    EXPECT_EQ (pane.getText(), "");
    EXPECT_EQ (pane.getNumRows(), 1);
}

TEST (LogPane, MovesTheCaretAndSelectsByTheKeyboard)
{
    const auto shift = juce::ModifierKeys::shiftModifier, ctrl = juce::ModifierKeys::commandModifier;
    const juce::String text = "alpha beta gamma\nsecond line\n" + errorLine + "\nend";
    const auto errorStart = text.indexOf ("ERROR");

    // Each case: the caret before, the key, and the selection after (the caret at its end unless reversed).
    const struct
    {
        int from;
        juce::KeyPress key;
        juce::Range<int> selection;
        bool caretAtStart;
    } cases[] = {
        { 0, juce::KeyPress (juce::KeyPress::rightKey), { 1, 1 }, false },
        { 0, juce::KeyPress (juce::KeyPress::leftKey), { 0, 0 }, false },
        { 0, juce::KeyPress (juce::KeyPress::rightKey, ctrl, 0), { 5, 5 }, false },
        { 10, juce::KeyPress (juce::KeyPress::leftKey, ctrl, 0), { 6, 6 }, false },
        { 3, juce::KeyPress (juce::KeyPress::endKey), { 16, 16 }, false },
        { 3, juce::KeyPress (juce::KeyPress::homeKey), { 0, 0 }, false },
        { 0, juce::KeyPress (juce::KeyPress::downKey), { 17, 17 }, false },
        { 17, juce::KeyPress (juce::KeyPress::upKey), { 0, 0 }, false },
        { 16, juce::KeyPress (juce::KeyPress::rightKey), { 17, 17 }, false },
        { 0, juce::KeyPress (juce::KeyPress::rightKey, shift, 0), { 0, 1 }, false },
        { 5, juce::KeyPress (juce::KeyPress::homeKey, shift, 0), { 0, 5 }, true },
        { 5, juce::KeyPress (juce::KeyPress::endKey, ctrl, 0), { text.length(), text.length() }, false },
        { 5, juce::KeyPress (juce::KeyPress::homeKey, ctrl | shift, 0), { 0, 5 }, true },
        { 5, juce::KeyPress ('a', ctrl, 0), { 0, text.length() }, false },
    };

    for (const auto& c : cases)
    {
        WindowSizedPane pane;
        pane.setText (text);
        pane.setHighlightedRegion ({ c.from, c.from });
        EXPECT_TRUE (pane.keyPressed (c.key)) << c.key.getTextDescription();
        EXPECT_EQ (pane.getHighlightedRegion(), c.selection) << c.from << " " << c.key.getTextDescription();
        EXPECT_EQ (pane.getCaretPosition(), c.caretAtStart ? c.selection.getStart() : c.selection.getEnd())
                << c.from << " " << c.key.getTextDescription();
    }

    // In a line that wraps, End stays on the caret's row and Down goes to the line's next row.
    WindowSizedPane pane;
    pane.setText (text);
    pane.setHighlightedRegion ({ errorStart, errorStart });
    const auto firstRow = pane.getRowRange (2);
    ASSERT_EQ (firstRow.getStart(), errorStart);
    pane.keyPressed (juce::KeyPress (juce::KeyPress::endKey));
    EXPECT_GE (pane.getCaretPosition(), firstRow.getEnd() - 1);
    EXPECT_LT (pane.getCaretPosition(), firstRow.getEnd());
    pane.keyPressed (juce::KeyPress (juce::KeyPress::homeKey));
    pane.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (pane.getCaretPosition(), pane.getRowRange (3).getStart());

    // The pane cannot be edited: these keys change nothing and are left to the window.
    for (auto key : { juce::KeyPress (juce::KeyPress::backspaceKey), juce::KeyPress ('v', ctrl, 0),
                      juce::KeyPress ('x', ctrl, 0), juce::KeyPress (juce::KeyPress::tabKey) })
        EXPECT_FALSE (pane.keyPressed (key)) << key.getTextDescription();
    EXPECT_EQ (pane.getText(), text);
}

TEST (LogPane, SelectsByClickShiftClickDragAndDoubleClick)
{
    WindowSizedPane pane;
    pane.setText ("alpha beta gamma\nsecond line\nthird line");
    const auto startOf = [&pane] (int row)
    { return pane.getRowTextBounds (row).getTopLeft() + juce::Point<float> (0.5f, 4.0f); };
    const auto endOf = [&pane] (int row)
    { return pane.getRowTextBounds (row).getTopRight() + juce::Point<float> (20.0f, 4.0f); };

    pane.mouseDown (mouseAt (pane, startOf (1)));
    EXPECT_EQ (pane.getHighlightedRegion(), juce::Range<int> (17, 17));

    pane.mouseDown (mouseAt (pane, endOf (2), juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (pane.getHighlightedRegion(), juce::Range<int> (17, pane.getTotalNumChars()));

    pane.mouseDown (mouseAt (pane, endOf (0)));
    pane.mouseDrag (mouseAt (pane, startOf (1)));
    EXPECT_EQ (pane.getHighlightedRegion(), juce::Range<int> (16, 17));
    EXPECT_EQ (pane.getTextInRange (pane.getHighlightedRegion()), "\n");

    const auto beta = pane.getTextBounds ({ 6, 10 }).getBounds().getCentre().toFloat();
    pane.mouseDoubleClick (mouseAt (pane, beta, {}, 2));
    EXPECT_EQ (pane.getTextInRange (pane.getHighlightedRegion()), "beta");
}

TEST (LogPane, IsAReadOnlyTextAScreenReaderCanReadAndDrawsItReadably)
{
    WindowSizedPane pane;
    pane.setVisible (true);
    pane.addToDesktop (0); // a reader is only given the components of a window
    const auto text = "> converting A.preset\n" + errorLine + "\ndone.";
    pane.setText (text);
    pane.setHighlightedRegion ({ 2, 12 });

    EXPECT_EQ (pane.getTitle(), "Log");
    EXPECT_TRUE (pane.getWantsKeyboardFocus());
    EXPECT_TRUE (pane.isReadOnly());

    auto* handler = pane.getAccessibilityHandler();
    ASSERT_NE (handler, nullptr);
    auto* reader = handler->getTextInterface();
    ASSERT_NE (reader, nullptr);
    EXPECT_TRUE (reader->isReadOnly());
    EXPECT_EQ (reader->getTotalNumCharacters(), text.length());
    EXPECT_EQ (reader->getAllText(), text);
    EXPECT_EQ (reader->getSelection(), juce::Range<int> (2, 12));
    EXPECT_EQ (reader->getTextInsertionOffset(), 12);
    reader->setText ("changed");
    EXPECT_EQ (pane.getText(), text);

    // Where a reader is told a character is, it finds that character again.
    for (auto position : { 0, 5, 30, text.indexOf ("Snare"), text.length() - 2 })
    {
        const auto bounds = reader->getTextBounds ({ position, position + 1 }).getBounds();
        EXPECT_FALSE (bounds.isEmpty()) << position;
        EXPECT_EQ (reader->getOffsetAtPoint (bounds.getCentre() - juce::Point<int> (1, 0)), position)
                << position;
    }

    // Text on its background, and selected text on the selection, at least 4.5:1.
    const auto background = pane.findColour (juce::TextEditor::backgroundColourId);
    EXPECT_GE (contrast (pane.findColour (juce::TextEditor::textColourId), background), 4.5);
    EXPECT_GE (contrast (pane.findColour (juce::TextEditor::highlightedTextColourId),
                         background.overlaidWith (pane.findColour (juce::TextEditor::highlightColourId))),
               4.5);

    // And the text is drawn where its rows say, in the text's colour.
    const auto image = pane.createComponentSnapshot (pane.getLocalBounds());
    const auto row = pane.getRowTextBounds (0).getSmallestIntegerContainer();
    double strongest = 1.0;
    for (auto y = row.getY(); y < row.getBottom(); ++y)
        for (auto x = row.getRight() / 2; x < row.getRight(); ++x)
            strongest = std::max (strongest, contrast (image.getPixelAt (x, y), background));
    EXPECT_GE (strongest, 4.5);
}

TEST (LogPane, ShowsWholeRowsOnlyAtEveryHeight)
{
    // Each height leaves another part of a row below the last whole one; that part stays empty, at the
    // end of the text and scrolled to its top alike.
    WindowSizedPane pane;
    juce::String lines;
    for (int i = 0; i < 200; ++i)
        lines << "> converting Bank " << i << "/Preset with a long name " << i << ".preset\n";
    pane.setText (lines);
    const auto background = pane.findColour (juce::TextEditor::backgroundColourId);

    for (auto height : { 200, 207, 213, 390 })
    {
        for (auto atTop : { false, true })
        {
            pane.setSize (560, height);
            pane.setHighlightedRegion (atTop ? juce::Range<int>()
                                             : juce::Range<int> (lines.length(), lines.length()));
            const auto area = pane.getTextArea();
            const auto rowHeight = pane.getRowTextBounds (0).getHeight();
            const auto wholeRowsEnd =
                    area.getY() +
                    (int) std::ceil (std::floor ((float) area.getHeight() / rowHeight) * rowHeight);
            const auto image = pane.createComponentSnapshot (pane.getLocalBounds());

            // The last whole row's descenders and smoothing may reach two pixels below it.
            int drawn = 0;
            for (auto y = wholeRowsEnd + 3; y < area.getBottom(); ++y)
                for (auto x = area.getX(); x < area.getRight(); ++x)
                    drawn += image.getPixelAt (x, y) != background ? 1 : 0;
            EXPECT_EQ (drawn, 0) << height << (atTop ? " at the top" : " at the end");
        }
    }
}

namespace
{
/** A batch's log as the pane takes it: items, some with problems, and the batch's own lines. */
struct BatchLog
{
    std::vector<LogPiece> pieces;
    juce::String problems; // what the view of the problems only holds

    void item (const juce::String& text, bool problem)
    {
        pieces.push_back ({ text, true });
        problems << (problem ? text : juce::String());
    }

    void own (const juce::String& text)
    {
        pieces.push_back ({ text, false });
        problems << text;
    }

    juce::String whole() const
    {
        juce::String text;
        for (const auto& piece : pieces)
            text << piece.text;
        return text;
    }
};

/** Scrolls the pane so that the row that begins at the position is at the top, as the scroll bar does. */
void scrollToTop (LogPane& pane, int position)
{
    for (int row = 0; row < pane.getNumRows(); ++row)
        if (pane.getRowRange (row).getStart() == position)
            scrollBarOf (pane).setCurrentRangeStart (row, juce::sendNotificationSync);

    ASSERT_EQ (rowAtTop (pane).getStart(), position);
}

BatchLog mixedBatchLog (int presets)
{
    BatchLog log;

    for (int i = 0; i < presets; ++i)
    {
        const auto converting =
                "> converting Bank " + juce::String (i / 40) + "/P" + juce::String (i) + ".preset\n";

        switch (i % 5)
        {
            case 1:
                log.item (converting + "Warning : Could not find file : /c/Factory/K" + juce::String (i) +
                                  ".wav\n using : /c/Moved/K" + juce::String (i) + ".wav\n",
                          true);
                break;
            case 3:
                log.item (converting + errorLine + "\n", true);
                break;
            case 4:
                log.item (converting +
                                  "Warning : Sample path outside the clicks folder : ../x.wav\n recorded as "
                                  ": Factory/x.wav\n",
                          true);
                break;
            default:
                log.item (converting, false);
        }

        // A folder that could not be read is an item of its own, without a "> converting" line.
        if (i == 7)
            log.item ("ERROR : Could not read folder : /in/Locked (Permission denied)\n", true);
    }

    log.own ("ERROR : Could not write file : /out (Input/output error)\n");
    log.own ("done.");
    return log;
}
} // namespace

TEST (LogPane, ShowsOnlyTheItemsWithProblemsAndTheBatchsOwnLinesAndBack)
{
    const auto log = mixedBatchLog (200);
    WindowSizedPane pane;

    // Pieces come in turns of a few; the view is made as they come, whichever is shown.
    for (size_t i = 0; i < log.pieces.size(); i += 7)
    {
        pane.showProblemsOnly (i % 2 == 0);
        pane.append (std::vector<LogPiece> (log.pieces.begin() + (std::ptrdiff_t) i,
                                            log.pieces.begin() +
                                                    (std::ptrdiff_t) std::min (i + 7, log.pieces.size())));
    }

    pane.showProblemsOnly (true);
    EXPECT_TRUE (pane.holdsProblems());
    EXPECT_EQ (pane.getText(), log.problems);
    EXPECT_TRUE (pane.isFollowingEnd());
    expectEndInView (pane, "problems only");

    // Select and copy take what is shown.
    pane.selectAll();
    EXPECT_EQ (pane.getTextInRange (pane.getHighlightedRegion()), log.problems);
    pane.keyPressed (juce::KeyPress ('c', juce::ModifierKeys::commandModifier, 0));
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), log.problems);

    // A problem's line at the top stays at the top in the whole log, and the first problem after a line
    // comes to the top the other way.
    scrollToTop (pane, log.problems.indexOf ("> converting Bank 2/P83.preset"));
    pane.showProblemsOnly (false);
    EXPECT_EQ (pane.getText(), log.whole());
    EXPECT_EQ (pane.getTextInRange (rowAtTop (pane)), "> converting Bank 2/P83.preset");
    EXPECT_FALSE (pane.isFollowingEnd());

    scrollToTop (pane, log.whole().indexOf ("> converting Bank 2/P85.preset"));
    pane.showProblemsOnly (true);
    EXPECT_EQ (pane.getTextInRange (rowAtTop (pane)), "> converting Bank 2/P86.preset");

    // Narrowed while the other view is shown, each view wraps at the new width once shown.
    pane.setSize (200, 200);
    pane.showProblemsOnly (false);
    for (int row = 0; row < pane.getNumRows(); ++row)
        ASSERT_LE (rightOfDrawnText (pane, row), (float) scrollBarOf (pane).getX()) << row;
    EXPECT_EQ (pane.getText(), log.whole());

    // Text set while one view is shown replaces the other's too, laid out afresh once it is shown,
    // whatever was added to it meanwhile.
    pane.showProblemsOnly (true);
    pane.append (std::vector<LogPiece> { { "> converting B.preset\n", true } });
    pane.setText ("> converting A.preset\nERROR : no\ndone.");
    pane.showProblemsOnly (false);
    ASSERT_EQ (pane.getNumRows(), 3);
    EXPECT_EQ (pane.getTextInRange (pane.getRowRange (2)), "done.");

    // A log without problems shows only the batch's own lines.
    WindowSizedPane cleanPane;
    cleanPane.append (std::vector<LogPiece> { { "> converting A.preset\n", true }, { "done.", false } });
    cleanPane.showProblemsOnly (true);
    EXPECT_FALSE (cleanPane.holdsProblems());
    EXPECT_EQ (cleanPane.getText(), "done.");
}

TEST (LogPane, ScrollsByRowsWhateverItsLength)
{
    for (auto count : { 300, 17000 })
    {
        WindowSizedPane pane;
        pane.setText (lines (0, count));
        pane.keyPressed (juce::KeyPress (juce::KeyPress::homeKey, juce::ModifierKeys::commandModifier, 0));
        const auto rowOf = [&pane]
        {
            return pane.getTextInRange (rowAtTop (pane))
                    .fromFirstOccurrenceOf ("Preset ", false, false)
                    .getIntValue();
        };
        ASSERT_EQ (rowOf(), 0) << count;

        // A notch of a wheel, as JUCE gives it on Linux, is three rows; thirty notches ninety.
        const juce::MouseWheelDetails notch { 0.0f, -50.0f / 256.0f, false, false, false };
        pane.mouseWheelMove (mouseAt (pane, { 50.0f, 50.0f }), notch);
        EXPECT_EQ (rowOf(), 3) << count;
        for (int i = 1; i < 30; ++i)
            pane.mouseWheelMove (mouseAt (pane, { 50.0f, 50.0f }), notch);
        EXPECT_EQ (rowOf(), 90) << count;

        // The scroll bar's arrows and the keys' lines go a row; a page is the rows on screen.
        scrollBarOf (pane).moveScrollbarInSteps (1, juce::sendNotificationSync);
        EXPECT_EQ (rowOf(), 91) << count;
        pane.keyPressed (juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::commandModifier, 0));
        EXPECT_EQ (rowOf(), 92) << count;
        const auto page =
                (int) ((float) pane.getTextArea().getHeight() / pane.getRowTextBounds (0).getHeight());
        pane.setHighlightedRegion (rowAtTop (pane).withLength (0));
        pane.keyPressed (juce::KeyPress (juce::KeyPress::pageDownKey));
        EXPECT_EQ (rowOf(), 92 + page) << count;
        EXPECT_EQ (scrollBarOf (pane).getCurrentRange(), juce::Range<double> (92 + page, 92 + 2 * page))
                << count;

        pane.keyPressed (juce::KeyPress (juce::KeyPress::endKey, juce::ModifierKeys::commandModifier, 0));
        // The last row is the empty one after the last line's break.
        EXPECT_EQ (rowOf(), count + 1 - page) << count;
    }
}

TEST (LogPane, SaysSoInsteadOfCopyingWhatTheClipboardCannotTake)
{
    // Lines of 100 bytes: 9,999 and a part of one fit JUCE's X11 clipboard, 10,000 do not.
    const auto line = juce::String::repeatedString ("x", 99) + "\n";
    const auto fits = juce::String::repeatedString (line, 9999) + juce::String::repeatedString ("y", 99);
    const auto tooLong = juce::String::repeatedString (line, 10000);

    for (const auto& text : { fits, tooLong })
    {
        WindowSizedPane pane;
        std::optional<size_t> refused;
        pane.onTooLongToCopy = [&refused] (size_t bytes) { refused = bytes; };
        pane.setText (text);
        juce::SystemClipboard::copyTextToClipboard ("before");
        pane.keyPressed (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
        pane.keyPressed (juce::KeyPress ('c', juce::ModifierKeys::commandModifier, 0));

#if JUCE_LINUX || JUCE_BSD
        const auto copied = text.length() < 1000000;
#else
        const auto copied = true;
#endif
        EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), copied ? text : juce::String ("before"))
                << text.length();
        EXPECT_EQ (refused, copied ? std::nullopt : std::optional<size_t> (1000000)) << text.length();
    }
}
