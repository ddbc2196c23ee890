#pragma once

#include "files/Outcome.h"
#include "panel/KeyboardFileDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** Saves the log the pane shows as a text file: the save dialog, started in a folder with a name of the
    day that nothing there has yet, then the file written whole, never in place of another. The dialog
    takes a name without an extension as a ".txt" file, and refuses a name already taken, proposing the
    next free one. */
class LogSaving
{
public:
    /** Asks where to save, starting at the file proposed, and calls back with the file chosen (none when
        the dialog was cancelled). */
    using Chooser =
            std::function<void (const juce::File& proposed, std::function<void (const juce::File&)> then)>;

    LogSaving();

    /** Asks where to save the text, then saves it there; tells what came of it in a line for the user.
        Nothing is told when the dialog was cancelled. */
    void save (const juce::String& shownLog, bool problemsOnly, const juce::File& folder,
               std::function<void (const juce::String& outcome)> tell);

    /** Asks the chooser given rather than the system's dialog, as a test does. */
    void chooseWith (Chooser chooser) { choose = std::move (chooser); }

    /** The bytes of the file for the log shown: those the command line writes on its standard output for
        the same batch, which ends the log with a line break. */
    static std::string fileContentOf (const juce::String& shownLog);

    /** The file proposed in the folder for the log of the day, or for its problems only. */
    static juce::File proposedFile (const juce::File& folder, bool problemsOnly, juce::Time day);

    /** The file a name chosen in the dialog saves to, or why not: no folder to save in, or a name already
        taken, with the first free one like it ("log 2.txt" after "log.txt") proposed. */
    static KeyboardFileDialog::Judged judgeName (const juce::File& chosen);

    /** Writes the bytes into the file, whole or not at all; nothing already at its name is replaced. */
    static thorne::Outcome write (const juce::File& file, const std::string& bytes);

private:
    Chooser choose;
    FileDialog dialog;

    JUCE_DECLARE_NON_COPYABLE (LogSaving)
};
