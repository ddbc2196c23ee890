#pragma once

#include "files/Outcome.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

/** Every text the conversion shows its user, each made by one function: the log lines (each ends with a
    line feed but "done."), the texts of the message box that refuses a press of Convert, and the
    command line's own (its --help and --version, its exit statuses' meanings, its errors). The table
    of log lines in docs/CONVERTING.md lists the same texts. */
namespace thorne::messages
{

/** The batch reached this preset, or folder named like one; the path is relative to the source. */
juce::String converting (const juce::String& relativePath);

/** A stopped batch continued: the preset's document is there, and it is left as it is; the path is
    relative to the source. */
juce::String alreadyConverted (const juce::String& relativePath);

/** A verify pass's line for each preset it compares; the path is relative to the source. */
juce::String verifying (const juce::String& relativePath);

/** A document compared with what its preset converts to now: its bytes are others, fewer or more;
    nothing stands at its place; or what stands there is not a regular file (a link, a pipe, a socket,
    a device, a folder). */
juce::String documentDiffers (const juce::File& document);
juce::String documentMissing (const juce::File& document);
juce::String documentNotAFile (const juce::File& document);

/** A verify pass's line for an entry of the destination that no preset of the source makes. */
juce::String strayEntry (const juce::File& entry);

/** A preset file that could not be opened or read, or a click sample found but unreadable; with the
    system's reason at the end of the line, in parentheses, when it gave one. */
juce::String couldNotReadFile (const juce::File& file, const Outcome& why = Outcome::failed());

/** A folder of the source whose listing could not be opened or read: nothing below it was converted. */
juce::String couldNotReadFolder (const juce::File& folder, const Outcome& why = Outcome::failed());

juce::String notAThorneOnePreset (const juce::File& file);

/** A target that could not be written, or the destination when its final sync failed; with the
    system's reason, as for couldNotReadFile. */
juce::String couldNotWriteFile (const juce::File& file, const Outcome& why = Outcome::failed());

/** The click sample was not at its looked-up path; the substitute found by the search is embedded. */
juce::String clickSampleSubstituted (const juce::File& lookedUp, const juce::File& substitute);

juce::String clickSampleNotFound (const juce::File& lookedUp);

juce::String clickSampleTooLarge (const juce::File& sample);

/** A click-sample name whose location, in either clicks folder, is one the system reads as a device
    ("COM1.wav" on Windows): nothing is embedded. */
juce::String clickSampleNamesADevice (const juce::String& name);

/** A click-sample name whose steps would climb out of the Thorne 2 clicks folder, and the relative
    sample path recorded in its place. */
juce::String samplePathOutsideClicksFolder (const juce::String& name, const juce::String& recordedAs);

/** The batch's last line. */
juce::String done();

/** The window's own words: its heading, each picker's text while empty and its name (which a screen
    reader reads, as it does the name of a picker's browse button and of the log), and Convert. */
juce::String windowHeading();
juce::String sourcePickerWhenEmpty();
juce::String sourcePickerName();
juce::String destinationPickerWhenEmpty();
juce::String destinationPickerName();
juce::String browseFor (const juce::String& pickerName);
juce::String logName();
juce::String convert();

/** The button beside Convert that runs a batch writing nothing, and what it does into the destination
    named: tell what Convert would write (an empty or new destination), or compare the documents there
    with what the source converts to (one that holds a batch of the source). */
juce::String check();
juce::String checkWhatConvertWrites();
juce::String checkConvertedPresets();

/** What Convert reads before a destination that holds a stopped batch of the source, and what the
    window says of that destination. */
juce::String continueBatch();
juce::String continuesStoppedBatch();

/** What the window says of a destination that does not exist yet, which Convert makes, naming it. */
juce::String convertMakesDestination (const juce::File& destination);

/** What the window says while it looks at the folders the boxes name, before Convert may be pressed. */
juce::String checkingFolders();

/** The message box's title, and its texts for a destination that is not empty or cannot be listed. */
juce::String errorTitle();
juce::String destinationNotEmpty();
juce::String destinationUnreadable (const Outcome& why = Outcome::failed());

/** The message box's and the command line's text for a destination that another batch is converting
    into, which it holds until it ends. */
juce::String destinationHeldByAnotherBatch();

/** The command line's refusal of a destination that holds a stopped batch of the source, without
    --continue. */
juce::String stoppedBatchNeedsContinue();

/** The refusal of a destination where something that is not a regular file (a link, a pipe, a
    socket, a device, a folder) stands at a document's place, naming it. */
juce::String notAFileAtDocumentPlace (const juce::File& entry);

/** The refusal of a verify pass whose destination holds nothing to compare. */
juce::String nothingToVerify (const juce::File& destination);

/** The message box's texts for a picker that names no existing folder (nothing, when it is empty); a
    name that begins or ends in white space is quoted, so that the space can be seen. */
juce::String sourceFolderMissing (const juce::File& folder);
juce::String destinationFolderMissing (const juce::File& folder);

/** Why the window keeps Convert from a source, naming it: it cannot be listed (with the system's
    reason), or no file below it reads as a Thorne 1 preset. */
juce::String sourceUnreadable (const juce::File& source, const Outcome& why);
juce::String sourceHoldsNoPresets (const juce::File& source);

/** A destination that does not exist and cannot be made, as the folder above it does not exist. */
juce::String destinationParentMissing (const juce::File& destination);

/** A destination that does not exist and that the system would not make, with its reason
    ("Permission denied"). */
juce::String destinationNotMade (const juce::File& destination, const Outcome& why);

/** Why the window keeps Convert from running into the destination, naming the folder: it holds
    something visible, another batch is converting into it, it cannot be listed or written to (with
    the system's reason), or it lies inside the source, or the source inside it. */
juce::String destinationNotEmptyHere (const juce::File& destination);
juce::String destinationHeldHere (const juce::File& destination);
juce::String destinationUnreadableHere (const juce::File& destination, const Outcome& why);
juce::String destinationNotWritable (const juce::File& destination, const Outcome& why);
juce::String destinationParentNotWritable (const juce::File& destination, const Outcome& why);
juce::String destinationInsideSource (const juce::File& destination);
juce::String sourceInsideDestination (const juce::File& source);

/** What the window says of a destination that holds a batch of the source with nothing left that
    continuing it would convert: every preset is there, or what is left are files that are not Thorne 1
    presets or cannot be read; and that Check compares them with the source. */
juce::String nothingLeftToConvert (const juce::File& destination, int notPresets, int unreadable);

/** Why the window keeps Convert from a destination where something that is not a regular file (a link,
    a pipe, a socket, a device, a folder) stands at a document's place, naming it. */
juce::String notAFileAtDocumentPlaceHere (const juce::File& entry);

/** The short labels before the two boxes. */
juce::String sourceBoxLabel();
juce::String destinationBoxLabel();

/** The button beside a destination that is not empty, its tooltip, the names it gives the folder it
    makes ("Thorne 2 presets", then "Thorne 2 presets 2", ...), and what it says when it cannot. */
juce::String newFolder();
juce::String newFolderTooltip (const juce::File& destination);
juce::String newFolderName (int number);
juce::String newFolderNotMade (const juce::File& folder, const Outcome& why);

/** The button that opens the destination in the file manager after a batch, what it says when the
    file manager could not be asked (the folder gone, no opener installed), with the system's reason,
    and when the opener ended with a status that says it failed. */
juce::String showConvertedPresets();
juce::String fileManagerNotStarted (const juce::File& folder, const Outcome& why);
juce::String fileManagerFailed (const juce::File& folder, int exitStatus);

/** Why a drop onto a box is ignored: several items, or a file. */
juce::String dropOneFolder (int items);
juce::String dropNotAFolder (const juce::File& dropped);

/** The line on standard error for a settings file that cannot be read, which the window ignores. */
juce::String settingsIgnored (const juce::File& settings);

/** The line on standard error for a settings file larger than the largest it is read at, which the
    window leaves alone. */
juce::String settingsTooLarge (const juce::File& settings, uint64_t largest);

/** The line that ends a batch, in the window and on standard error: "3 presets converted, 0 failed,
    1 sample substituted, 0 samples missing", and for a stopped batch continued ", 2391 already
    converted" after it; ", 1 folder unreadable" ends it (and a verify pass's) when the walk could not
    read a folder. */
juce::String summary (int converted, int failed, int substituted, int missing, int alreadyConverted,
                      int foldersUnreadable = 0);

/** The line that ends a verify pass: "3 documents match, 1 differs, 0 missing, 0 not files, 0 stray
    entries, 0 presets failed", with the samples as the batch's summary counts them. */
juce::String verifySummary (int matching, int differing, int missing, int notFiles, int stray, int failed,
                            int substituted, int samplesMissing, int foldersUnreadable = 0);

/** The line that ends a dry run: that nothing was written, the summary the batch would end with, the
    bytes its documents would take (exact, ungrouped) and the room on the destination's file system;
    when they need more room than it has (each in whole blocks of its own), that too little is left. */
juce::String dryRunSummary (const juce::String& batchSummary, uint64_t documentBytes,
                            std::optional<uint64_t> destinationRoom, bool destinationTooSmall);

/** The summary of a batch that found its destination full, which says that continuing the batch once
    there is room finishes it: with Continue in the window, with --continue on the command line. */
juce::String summaryOfFullDestination (const juce::String& summary, bool onTheCommandLine);

/** How far a batch is: "120 of 1000 presets", or "120 presets" while their number is not known. */
juce::String progress (int done, int total);

/** The time a batch has taken so far: "0:07", "12:30", "1:02:03". */
juce::String elapsed (double seconds);

/** What the window says of a batch stopped before its end, before its summary. */
juce::String stopped (int done, int total);

/** Thorne 1's clicks folder is missing below the content folder: no preset can get its sample. */
juce::String clicksFolderMissing (const juce::File& clicksFolder);

/** The window's question when Thorne 1's clicks folder is missing, before a batch; the box shows the
    folder below it. */
juce::String convertWithoutSamplesQuestion();

/** The window's texts around the content folder, and the box that offers a choice when its clicks
    folder is missing. */
juce::String contentFolderInUse (const juce::File& contentFolder);
juce::String chooseContentFolder();
juce::String chooseContentFolderTitle();
juce::String convertWithoutSamples();
juce::String cancel();
juce::String warningTitle();

/** Whether a line of the log reports a problem: a warning or an error. */
bool isProblemLine (const juce::String& line);

/** The controls beside the log, each tooltip naming the control's key ("Ctrl+S"): saving the log shown,
    and showing only the presets whose lines hold a problem. */
juce::String saveLog();
juce::String saveLogTooltip (const juce::String& key);
juce::String problemsOnly();
juce::String problemsOnlyTooltip (const juce::String& key);

/** The save dialog's title, and the name it proposes for the log saved on the day, or for its problems
    only ("Thorne conversion log 2027-01-03.txt", then "... 2027-01-03 2.txt" when that is taken). */
juce::String saveLogTitle();
juce::String logFileName (bool problemsOnly, juce::Time day, int number);

/** The dialog of the window's own that chooses a folder, or a file to save in, where the system has
    none: its title for a picker, its words, and why a path typed in it is not taken (nothing or no
    folder at it; a name to save under that is taken, with the next free one it proposes). */
juce::String chooseFolderTitle (const juce::String& pickerName);
juce::String lookingIn (const juce::File& folder);
juce::String folderBoxLabel();
juce::String nameBoxLabel();
juce::String upToParentFolder();
juce::String chooseThisFolder();
juce::String saveHere();
juce::String noFolderAt (const juce::File& path);
juce::String nameTakenProposing (const juce::File& taken, const juce::File& proposed);
juce::String typedPathNamesADevice (const juce::String& typed);

/** What a save came to: the file it wrote, or why it could not, with the system's reason. */
juce::String logSaved (const juce::File& file);
juce::String logNotSaved (const juce::File& file, const Outcome& why);

/** A selection of more bytes than the system's clipboard takes from the window: it is not copied, and
    saving is offered instead. */
juce::String tooLongForClipboard (size_t bytes, const juce::String& saveKey);

/** The summary of a batch whose log holds problems, with the key that shows only them. */
juce::String summaryOfferingProblems (const juce::String& summary, const juce::String& problemsKey);

/** The window's messages said one after another, each a sentence of its own: one that another follows
    ends with a full stop unless it ends a sentence already; empty ones are left out. */
juce::String asSentences (const juce::StringArray& messages);

/** A key pressed with the system's command modifier, as its users name it: "Ctrl+S", on macOS "Cmd+S". */
juce::String commandKey (char letter);

/** What Convert says while a batch runs, and what the window says until it has stopped. */
juce::String stop();
juce::String howToStop();
juce::String stopping();

/** Why a folder named on the command line (or the window's, for the content folder) cannot be used,
    naming the argument ("SOURCE", "--content-root"): the system's refusal of the path, nothing at
    it, something other than a folder at it, or no folder after the option. */
juce::String folderRefused (const juce::String& argument, const juce::String& refusal);
juce::String noSuchFolder (const juce::String& argument, const juce::File& folder);
juce::String notAFolder (const juce::String& argument, const juce::File& folder);

/** A folder argument at which a symbolic link leads to nothing, and one the system could not look at,
    with its reason: a file on the way ("Not a directory"), a path past its limit ("File name too
    long"). */
juce::String linkToNothing (const juce::String& argument, const juce::File& folder);
juce::String folderNotReached (const juce::String& argument, const juce::File& folder, const Outcome& why);
juce::String optionNeedsFolder (const juce::String& option);
juce::String namesADevice (const juce::String& typed);

/** The command line's usage errors: an option it does not know, two options that cannot go together,
    folders missing or too many, an argument that is not valid text (the system's own form: UTF-8, or
    on Windows UTF-16). */
juce::String unknownOption (const juce::String& argument);
juce::String optionsExclusive (const juce::String& option, const juce::String& other);
juce::String expectedSourceAndDestination();
juce::String argumentNotText (int number);

/** The command line's refusal when no --content-root is given and the installed content folder does
    not exist. */
juce::String installedContentFolderMissing (const juce::File& installed);

/** What the window says when the content folder its command line names cannot be used, and the
    installed one it uses instead. */
juce::String contentFolderNotUsed (const juce::String& problem, const juce::File& installed);

/** The batch's last line when memory could not be had outside one preset's conversion. */
juce::String outOfMemory();

/** The batch's last line when the system would not start a thread it needs, with the system's reason
    ("Resource temporarily unavailable"). */
juce::String threadNotStarted (const Outcome& why);

/** A line the command line writes to standard error, naming the program: a refusal or failure
    ("thorne-preset-convert: ..."), or a warning before the batch ("thorne-preset-convert: warning:
    ..."). */
juce::String commandLineError (const juce::String& message);
juce::String commandLineWarning (const juce::String& message);

/** The command line's log could not be written in full, for the system's reason (empty when it gave
    none). */
juce::String logNotWritten (const juce::String& reason);

/** What the command line's exit statuses say: each status, or the statuses of one cause, with its
    meaning. --help lists them (laid out by the command line), the manual page is made from --help,
    and the README's table of exit statuses gives the same words, which a test holds to --help. */
struct ExitStatusMeaning
{
    const char* statuses;
    const char* meaning;
};

const std::vector<ExitStatusMeaning>& exitStatusMeanings();

/** The text the command line's --help prints, the manual page made from it: the usage, what it does,
    its options, naming the folder --content-root stands for as the user knows it, and, last, the
    exit statuses, as the command line lays out exitStatusMeanings() (each line ending with a line
    feed). */
juce::String commandLineHelp (const juce::String& defaultContentRoot, const juce::String& exitStatusList);

/** The text the command line's --version prints: its version, the copyright and the licence. */
juce::String commandLineVersion (const juce::String& version, const juce::String& copyright);

} // namespace thorne::messages
