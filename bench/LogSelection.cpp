// thorne-log-bench [LINES]                                  (default: 10000 lines)
// Selects all of a batch's log, repaints the pane and copies the selection, as a user's Ctrl+A and
// Ctrl+C do, in the panel's log pane and in JUCE's text editor side by side, and prints the seconds
// each took and their ratio. Exits 1 when the log pane takes longer than a tenth of a second.

#include "panel/LogPane.h"

#include <chrono>
#include <cstdio>
#include <functional>

namespace
{
/** A batch's log: one line a preset, a missing sample's error for every eighth. */
juce::String batchLog (int lines)
{
    juce::String log;

    for (int i = 0; i < lines; ++i)
    {
        const auto preset = "Kits/Kit " + juce::String (i / 50) + "/Preset " + juce::String (i) + ".preset";
        log << (i % 8 == 7 ? "ERROR : Could not find file : /Library/Application Support/Halvorn/Thorne1/"
                             "Clicks/Hit " +
                                     juce::String (i) + ".wav\n"
                           : "> converting " + preset + "\n");
    }

    return log + "done.";
}

double secondsOf (const std::function<void()>& steps)
{
    const auto start = std::chrono::steady_clock::now();
    steps();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

/** Select-all, a paint of the pane as the window paints it, and the copy. */
template <typename Pane>
double selectPaintAndCopy (Pane& pane)
{
    pane.setBounds (0, 0, 560, 200);

    return secondsOf (
            [&pane]
            {
                pane.selectAll();
                pane.createComponentSnapshot (pane.getLocalBounds());
                juce::SystemClipboard::copyTextToClipboard (
                        pane.getTextInRange (pane.getHighlightedRegion()));
            });
}
} // namespace

int main (int argc, char* argv[])
{
    const auto lines = argc > 1 ? std::atoi (argv[1]) : 10000;
    juce::ScopedJuceInitialiser_GUI juce;
    const auto log = batchLog (lines);

    LogPane logPane;
    logPane.setText (log);
    const auto paneSeconds = selectPaintAndCopy (logPane);

    juce::TextEditor textEditor;
    textEditor.setReadOnly (true);
    textEditor.setMultiLine (true, true);
    textEditor.insertTextAtCaret (log);
    const auto editorSeconds = selectPaintAndCopy (textEditor);

    std::printf ("select-all, paint and copy of %d log lines:\n", lines);
    std::printf ("  log pane         %9.4f s\n", paneSeconds);
    std::printf ("  juce::TextEditor %9.4f s\n", editorSeconds);
    std::printf ("  ratio            %9.4f x\n", paneSeconds / editorSeconds);

    return paneSeconds <= 0.1 ? 0 : 1;
}
