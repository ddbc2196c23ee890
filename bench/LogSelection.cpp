// thorne-log-bench [LINES] [names]                          (default: 10000 lines)
// Measures the panel's log pane beside JUCE's text editor, both 560 by 200 pixels and wrapping, on a
// batch's log (with `names`, every fourth preset named in Japanese, Chinese, Greek and emoji), and
// prints the times of each and their ratio:
//   - a select-all, a paint and a copy of the selection, as a user's Ctrl+A and Ctrl+C do;
//   - the log added 50 lines at a time with a paint after each chunk, as the panel shows a running
//     batch: all chunks, the first, and the last five (their median);
//   - Page Down from the top to the end, with a paint after each page;
//   - a resize to 400 pixels and back, which wraps the whole log again, a paint after each;
//   - the pane's view of the problems only and back, a paint after each, beside the editor given the
//     problems' lines and then the whole log again.
// Exits 1 when the log pane takes longer than a tenth of a second to select, paint and copy, or when its
// last chunks take longer than 5 ms each, which a cost that grows with the log's length would.

#include "panel/LogPane.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>

namespace
{
/** A batch's log, a line at a time: one a preset, a missing sample's error for every eighth. */
juce::StringArray batchLog (int lines, bool names)
{
    // ドラム 鼓组 Τύμπανο 🥁
    const juce::String named (
            juce::CharPointer_UTF8 ("\xe3\x83\x89\xe3\x83\xa9\xe3\x83\xa0 \xe9\xbc\x93\xe7\xbb\x84 "
                                    "\xce\xa4\xcf\x8d\xce\xbc\xcf\x80\xce\xb1\xce\xbd\xce\xbf "
                                    "\xf0\x9f\xa5\x81 "));
    juce::StringArray log;

    for (int i = 0; i < lines; ++i)
    {
        const auto preset = "Kits/Kit " + juce::String (i / 50) + "/" +
                            (names && i % 4 == 0 ? named : "Preset ") + juce::String (i) + ".preset";
        log.add (i % 8 == 7 ? "ERROR : Could not find file : /Library/Application Support/Halvorn/Thorne1/"
                              "Clicks/Hit " +
                                      juce::String (i) + ".wav\n"
                            : "> converting " + preset + "\n");
    }

    log.add ("done.");
    return log;
}

double secondsOf (const std::function<void()>& steps)
{
    const auto start = std::chrono::steady_clock::now();
    steps();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

void paint (juce::Component& pane)
{
    pane.createComponentSnapshot (pane.getLocalBounds());
}

/** Each line an item of the batch's, as the window hands a batch's log to the pane, but "done.". */
void appendTo (LogPane& pane, const juce::String& text)
{
    std::vector<LogPiece> pieces;

    for (const auto& line : juce::StringArray::fromTokens (text, "\n", {}))
        if (line.isNotEmpty())
            pieces.push_back ({ line + (line == "done." ? "" : "\n"), line != "done." });

    pane.append (pieces);
}

void appendTo (juce::TextEditor& editor, const juce::String& text)
{
    editor.moveCaretToEnd();
    editor.insertTextAtCaret (text);
}

// A read-only text editor takes no keys but Ctrl+A and Ctrl+C: its own functions stand for them.
void goToTop (LogPane& pane)
{
    pane.keyPressed (juce::KeyPress (juce::KeyPress::homeKey, juce::ModifierKeys::commandModifier, 0));
}

void goToTop (juce::TextEditor& editor)
{
    editor.moveCaretToTop (false);
}

void pageDown (LogPane& pane)
{
    pane.keyPressed (juce::KeyPress (juce::KeyPress::pageDownKey));
}

void pageDown (juce::TextEditor& editor)
{
    editor.pageDown (false);
}

/** The pane made narrower and wide again, as a user drags the window's edge, a paint after each. */
template <typename Pane>
double resizeTwice (Pane& pane)
{
    return secondsOf (
            [&pane]
            {
                for (auto width : { 400, 560 })
                {
                    pane.setSize (width, 200);
                    paint (pane);
                }
            });
}

/** Select-all, a paint of the pane as the window paints it, and the copy. */
template <typename Pane>
double selectPaintAndCopy (Pane& pane)
{
    return secondsOf (
            [&pane]
            {
                pane.selectAll();
                paint (pane);
                juce::SystemClipboard::copyTextToClipboard (
                        pane.getTextInRange (pane.getHighlightedRegion()));
            });
}

struct Chunks
{
    double all = 0, first = 0, last = 0;
};

/** The log added in chunks of 50 lines, each followed by a paint; the last is the median of the last five. */
template <typename Pane>
Chunks appendInChunks (Pane& pane, const juce::StringArray& log)
{
    std::vector<double> seconds;

    for (int start = 0; start < log.size(); start += 50)
    {
        const auto chunk =
                juce::StringArray (log.strings.getRawDataPointer() + start, std::min (50, log.size() - start))
                        .joinIntoString ({});
        seconds.push_back (secondsOf (
                [&]
                {
                    appendTo (pane, chunk);
                    paint (pane);
                }));
    }

    std::vector<double> last (seconds.end() - std::min<std::ptrdiff_t> (5, (std::ptrdiff_t) seconds.size()),
                              seconds.end());
    std::sort (last.begin(), last.end());
    return { std::accumulate (seconds.begin(), seconds.end(), 0.0), seconds.front(), last[last.size() / 2] };
}

/** Page Down from the top until the caret stops moving, a paint after each page; gives the pages. */
template <typename Pane>
int pageThrough (Pane& pane)
{
    goToTop (pane);
    int pages = 0;

    for (auto last = -1; pane.getCaretPosition() != last; ++pages)
    {
        last = pane.getCaretPosition();
        pageDown (pane);
        paint (pane);
    }

    return pages;
}

/** The view of the problems only and back, a paint after each. */
double problemsAndBack (LogPane& pane)
{
    return secondsOf (
            [&pane]
            {
                for (auto only : { true, false })
                {
                    pane.showProblemsOnly (only);
                    paint (pane);
                }
            });
}

/** The editor given the log's problem lines, then the whole log again, a paint after each. */
double problemsAndBack (juce::TextEditor& editor, const juce::StringArray& log)
{
    return secondsOf (
            [&]
            {
                juce::String problems;
                for (const auto& line : log)
                    if (line.startsWith ("ERROR : ") || line == "done.")
                        problems << line;
                editor.setText (problems, false);
                paint (editor);
                editor.setText (log.joinIntoString ({}), false);
                paint (editor);
            });
}

void printRow (const char* what, double pane, double editor, const char* unit, double scale)
{
    std::printf ("  %-12s log pane %10.4f %s   juce::TextEditor %10.4f %s   ratio %8.4f x\n", what,
                 pane * scale, unit, editor * scale, unit, pane / editor);
}
} // namespace

int main (int argc, char* argv[])
{
    const auto lines = argc > 1 ? std::atoi (argv[1]) : 10000;
    const auto names = argc > 2 && juce::String (argv[2]) == "names";
    juce::ScopedJuceInitialiser_GUI juce;
    const auto log = batchLog (lines, names);

    LogPane logPane;
    logPane.setBounds (0, 0, 560, 200);
    juce::TextEditor textEditor;
    textEditor.setReadOnly (true);
    textEditor.setMultiLine (true, true);
    textEditor.setBounds (0, 0, 560, 200);

    const auto paneChunks = appendInChunks (logPane, log);
    const auto editorChunks = appendInChunks (textEditor, log);
    std::printf ("adding %d log lines in chunks of 50, a paint after each:\n", lines);
    printRow ("all chunks", paneChunks.all, editorChunks.all, "s ", 1.0);
    printRow ("first chunk", paneChunks.first, editorChunks.first, "ms", 1000.0);
    printRow ("last chunks", paneChunks.last, editorChunks.last, "ms", 1000.0);

    int panePages = 0, editorPages = 0;
    const auto paneScroll = secondsOf ([&] { panePages = pageThrough (logPane); });
    const auto editorScroll = secondsOf ([&] { editorPages = pageThrough (textEditor); });
    std::printf ("Page Down through the log, a paint after each page (%d and %d pages):\n", panePages,
                 editorPages);
    printRow ("all pages", paneScroll, editorScroll, "s ", 1.0);
    printRow ("per page", paneScroll / panePages, editorScroll / editorPages, "ms", 1000.0);

    std::printf ("resized to 400 pixels and back, a paint after each:\n");
    printRow ("", resizeTwice (logPane), resizeTwice (textEditor), "s ", 1.0);

    std::printf ("only the problems and back, a paint after each:\n");
    printRow ("", problemsAndBack (logPane), problemsAndBack (textEditor, log), "s ", 1.0);

    const auto paneSelect = selectPaintAndCopy (logPane);
    const auto copied = juce::SystemClipboard::getTextFromClipboard() == log.joinIntoString ({});
    const auto editorSelect = selectPaintAndCopy (textEditor);
    std::printf ("select-all, paint and copy of %d log lines (the pane's copy %s the log):\n", lines,
                 copied ? "is" : "is NOT");
    printRow ("", paneSelect, editorSelect, "s ", 1.0);

    return paneSelect <= 0.1 && paneChunks.last <= 0.005 && copied ? 0 : 1;
}
