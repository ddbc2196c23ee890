/*
 * Builds the conversion's texts by joining fixed English words with the names, counts and system
 * reasons that callers pass in. Names in the log lines go through shown(), which writes control
 * and reordering characters as codes, and reasonOf() does the same for the words of an Outcome.
 * Sentences about a folder use shownFolder(), which adds quotes where white space would go unseen,
 * and counted() picks singular or plural for a number. The functions can be called in any order,
 * as the one thing kept between calls is the constant table of exit statuses. The prefixes "ERROR
 * : " and "Warning : " are more than wording: isProblemLine() finds problems by them.
 */
#include "translation/Messages.h"

namespace thorne::messages
{
namespace
{
/** A control character, below 32 and 127, shown as \x and two hexadecimal digits. */
bool isControl (juce::juce_wchar c)
{
    // Line feed (10), carriage return (13) and escape (27) lie below 32. Delete (127) is the one
    // ASCII control above the printable characters, so it needs a test of its own.
    return c < 32 || c == 127;
}

/** A control beyond ASCII, shown as \u and four hexadecimal digits: the C1 controls (U+0085 ends a
    line, U+009B starts a terminal's escape), the line and paragraph separators, and the bidirectional
    controls, which reorder the text around them on screen: "a\u202Egpj.preset" would read as a name
    ending in ".jpg". The marks U+061C, U+200E and U+200F are among them, since they reorder the "."
    and "/" between words. */
bool isControlBeyondAscii (juce::juce_wchar c)
{
    // 0x2028 to 0x202e takes in the line and paragraph separators and the embedding and override
    // controls right after them; 0x2066 to 0x2069 are the isolates. The largest code matched here
    // has four hexadecimal digits, which shown() counts on for its padding.
    return (c >= 0x80 && c <= 0x9f) || c == 0x61c || c == 0x200e || c == 0x200f ||
           (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

/** The name as a log line shows it: every character that could start a line of its own ("ERROR :
    ...", "done."), reach a terminal's escapes or make the name read as another, by its code, and every
    other character as it is. */
juce::String shown (const juce::String& name)
{
    // The scan needs one answer for both kinds of character; the loop that writes the codes tests
    // them apart, because each kind has its own prefix and width.
    const auto hidden = [] (juce::juce_wchar c) { return isControl (c) || isControlBeyondAscii (c); };
    auto text = name.getCharPointer();

    // Stops at the first character that needs a code, or at the terminator when the name has none.
    while (! text.isEmpty() && ! hidden (*text))
        ++text;

    // Nothing to replace: the name is returned as it is, sharing its reference-counted text, and
    // no second string is built.
    if (text.isEmpty())
        return name;

    juce::String visible;
    // The extra 16 bytes only save reallocations and set no limit. A \x code takes four bytes
    // where one stood, so five controls add 15 bytes and still fit; with more of them the string
    // grows by itself.
    visible.preallocateBytes (name.getNumBytesAsUTF8() + 16);

    // Starts again at the beginning of the name, not where the scan stopped, so the characters
    // before the first hidden one are copied too.
    for (auto c = name.getCharPointer(); ! c.isEmpty(); ++c)
    {
        if (isControl (*c))
            visible << "\\x" << juce::String::toHexString ((int) *c).paddedLeft ('0', 2).toUpperCase();
        else if (isControlBeyondAscii (*c))
            visible << "\\u" << juce::String::toHexString ((int) *c).paddedLeft ('0', 4).toUpperCase();
        else
            visible << juce::String::charToString (*c);
    }

    return visible;
}

/** The system's reason for a failure as the end of its line: " (No space left on device)", or nothing
    when the system gave none. */
juce::String reasonOf (const Outcome& why)
{
    const auto reason = why.describe();
    // The space before the parenthesis belongs to the reason, so callers append the result
    // directly to a word or name and get no stray space when there is none. The reason goes
    // through shown() as well, so a line break in it cannot split a log line.
    return reason.isEmpty() ? juce::String() : " (" + shown (reason) + ")";
}

// Takes the full path, so that the text does not depend on the folder the program runs in, and
// hands it to the overload above for the codes.
juce::String shown (const juce::File& file)
{
    return shown (file.getFullPathName());
}
} // namespace

juce::String converting (const juce::String& relativePath)
{
    // The "> " start marks progress; isProblemLine() answers false for it, as it does for the
    // lines of alreadyConverted() and verifying().
    return "> converting " + shown (relativePath) + "\n";
}

juce::String alreadyConverted (const juce::String& relativePath)
{
    return "> already converted " + shown (relativePath) + "\n";
}

juce::String verifying (const juce::String& relativePath)
{
    return "> verifying " + shown (relativePath) + "\n";
}

juce::String documentDiffers (const juce::File& document)
{
    return "ERROR : Document differs from what its preset converts to : " + shown (document) + "\n";
}

juce::String documentMissing (const juce::File& document)
{
    return "ERROR : Document missing : " + shown (document) + "\n";
}

juce::String documentNotAFile (const juce::File& document)
{
    return "ERROR : Not a regular file at a document's place : " + shown (document) + "\n";
}

juce::String strayEntry (const juce::File& entry)
{
    return "ERROR : Made by no preset of the source : " + shown (entry) + "\n";
}

juce::String couldNotReadFile (const juce::File& file, const Outcome& why)
{
    return "ERROR : Could not read file : " + shown (file) + reasonOf (why) + "\n";
}

juce::String couldNotReadFolder (const juce::File& folder, const Outcome& why)
{
    return "ERROR : Could not read folder : " + shown (folder) + reasonOf (why) + "\n";
}

juce::String notAThorneOnePreset (const juce::File& file)
{
    return "ERROR : Not a valid Thorne 1 preset : " + shown (file) + "\n";
}

juce::String couldNotWriteFile (const juce::File& file, const Outcome& why)
{
    return "ERROR : Could not write file : " + shown (file) + reasonOf (why) + "\n";
}

juce::String clickSampleSubstituted (const juce::File& lookedUp, const juce::File& substitute)
{
    // One warning over two lines. The second starts with a space, so isProblemLine() is true for
    // the first line and false for " using : ..."; code that filters the log by line has to keep
    // the two together itself.
    return "Warning : Could not find file : " + shown (lookedUp) + "\n using : " + shown (substitute) + "\n";
}

juce::String clickSampleNotFound (const juce::File& lookedUp)
{
    return "ERROR : Could not find file : " + shown (lookedUp) + "\n";
}

juce::String clickSampleTooLarge (const juce::File& sample)
{
    return "ERROR : Click sample too large : " + shown (sample) + "\n";
}

juce::String clickSampleNamesADevice (const juce::String& name)
{
    return "ERROR : Click sample names a device, not a file : " + shown (name) + "\n";
}

juce::String samplePathOutsideClicksFolder (const juce::String& name, const juce::String& recordedAs)
{
    // Two lines as in clickSampleSubstituted(), the second being " recorded as : ...". Both names
    // come from outside the fixed text, so both go through shown().
    return "Warning : Sample path outside the clicks folder : " + shown (name) +
           "\n recorded as : " + shown (recordedAs) + "\n";
}

juce::String done()
{
    return "done.";
}

juce::String errorTitle()
{
    return "error";
}

juce::String windowHeading()
{
    return "Convert your Thorne1 presets to the thorne2 format.";
}

juce::String sourcePickerWhenEmpty()
{
    return "Choose your thorne 1 presets folder";
}

juce::String sourcePickerName()
{
    return "Thorne 1 presets folder";
}

juce::String destinationPickerWhenEmpty()
{
    return "Choose your thorne 2 presets folder";
}

juce::String destinationPickerName()
{
    return "Thorne 2 presets folder";
}

juce::String browseFor (const juce::String& pickerName)
{
    // Picker names start with a capital because they also stand alone; inside a sentence the whole
    // name is put in lower case: "Thorne 1 presets folder" gives "Browse for the thorne 1 presets
    // folder".
    return "Browse for the " + pickerName.toLowerCase();
}

juce::String logName()
{
    return "Log";
}

juce::String convert()
{
    return "Convert !";
}

juce::String check()
{
    return "Check";
}

// The button is named by its word, written out here and not taken from convert();
// continuesStoppedBatch() and convertMakesDestination() do the same. A new label in convert() has
// to be carried into these texts by hand.
juce::String checkWhatConvertWrites()
{
    return "Show what Convert would write, writing nothing";
}

juce::String checkConvertedPresets()
{
    return "Compare the converted presets with what the source converts to, changing nothing";
}

juce::String continueBatch()
{
    return "Continue";
}

juce::String continuesStoppedBatch()
{
    return "The destination holds a stopped batch of this source: Convert continues it.";
}

juce::String checkingFolders()
{
    return "Checking the folders.";
}

juce::String stoppedBatchNeedsContinue()
{
    return "The destination folder holds a stopped batch of this source: --continue continues it.";
}

juce::String destinationNotEmpty()
{
    return "The destination folder is not empty. Please select an empty one!";
}

juce::String destinationHeldByAnotherBatch()
{
    return "Another batch is converting into the destination folder. Wait for it to end, or choose "
           "another folder.";
}

juce::String destinationUnreadable (const Outcome& why)
{
    // The reason brings its own leading space, so this reads "cannot be read (Permission denied)."
    // with a reason and "cannot be read." without one.
    return "The destination folder cannot be read" + reasonOf (why) + ".";
}

namespace
{
/** A folder's path as a refusal shows it: quoted when its name begins or ends in white space, which a
    path typed by hand can carry without it showing. */
juce::String shownFolder (const juce::File& folder)
{
    // Only the last part of the path is compared with its trimmed form, but the quotes go around
    // the whole path: a folder "presets " in /music shows as "/music/presets " with the quotes.
    // They are added after shown(), so a tab at the end is both quoted and written as \x09.
    const auto name = folder.getFileName();
    return name != name.trim() ? shown (folder).quoted() : shown (folder);
}

// Shared by the source and destination refusals: "which" is the word put before "folder", and
// "choose" completes "Please choose ...". It is meant for a path already found not to be a folder,
// since exists() is true for folders as well and would have one called a file.
juce::String folderMissing (const juce::String& which, const juce::String& choose, const juce::File& folder)
{
    // A default File stands for an empty box. It must be caught first: it does not exist either,
    // and would otherwise end as "does not exist: " with no path after it.
    if (folder == juce::File())
        return "Please choose " + choose + ".";

    // The disk is asked at this moment, so the answer can differ from an earlier call for the same
    // path.
    return folder.exists() ? "The " + which + " is a file, not a folder: " + shownFolder (folder)
                           : "The " + which + " folder does not exist: " + shownFolder (folder);
}

juce::String counted (int count, const char* one, const char* many)
{
    // Only exactly 1 takes the singular, so zero reads "0 presets". Callers put verbs into the two
    // forms too, as in "1 document matches" and "2 documents match".
    return juce::String (count) + " " + (count == 1 ? one : many);
}
} // namespace

juce::String notAFileAtDocumentPlace (const juce::File& entry)
{
    // Shares its first sentence with notAFileAtDocumentPlaceHere(), which ends in advice to choose
    // another folder where this one says that nothing was written. A change to the shared words
    // belongs in both.
    return "The destination folder holds something that is not a regular file where a document goes: " +
           shown (entry) + ". Nothing was written.";
}

juce::String nothingToVerify (const juce::File& destination)
{
    return "The destination folder holds no documents to verify: " + shownFolder (destination) + ".";
}

juce::String sourceFolderMissing (const juce::File& folder)
{
    // With an empty box this becomes "Please choose the folder of your Thorne 1 presets."; the
    // second argument is used in no other case.
    return folderMissing ("source", "the folder of your Thorne 1 presets", folder);
}

juce::String destinationFolderMissing (const juce::File& folder)
{
    return folderMissing ("destination", "an empty folder for your Thorne 2 presets", folder);
}

juce::String sourceUnreadable (const juce::File& source, const Outcome& why)
{
    // The reason comes before the path, which ends the text with no full stop. asSentences() adds
    // one when another message follows.
    return "The source folder cannot be read" + reasonOf (why) + ": " + shownFolder (source);
}

juce::String sourceHoldsNoPresets (const juce::File& source)
{
    return "The source folder holds no Thorne 1 preset: " + shownFolder (source);
}

juce::String convertMakesDestination (const juce::File& destination)
{
    return "The destination folder does not exist yet; Convert makes it: " + shownFolder (destination);
}

juce::String destinationParentMissing (const juce::File& destination)
{
    // Names the parent, the folder that is missing: for a destination /a/b/c the text shows /a/b.
    // Quoting then depends on the parent's name, not on the destination's.
    return "The folder to make the destination in does not exist: " +
           shownFolder (destination.getParentDirectory());
}

juce::String destinationNotEmptyHere (const juce::File& destination)
{
    return "The destination folder is not empty: " + shownFolder (destination) +
           ". Choose an empty one, or make a new folder in it.";
}

juce::String destinationHeldHere (const juce::File& destination)
{
    return "Another batch is converting into the destination folder: " + shownFolder (destination);
}

juce::String nothingLeftToConvert (const juce::File& destination, int notPresets, int unreadable)
{
    // Holds one clause for each kind of file that stays unconverted; a kind with a count of zero
    // adds none, so no "0 files" appears.
    juce::StringArray left;

    if (notPresets > 0)
        left.add (counted (notPresets, "file is not a Thorne 1 preset", "files are not Thorne 1 presets"));

    if (unreadable > 0)
        left.add (counted (unreadable, "file cannot be read", "files cannot be read"));

    // No clause means that every preset has its document, and only then does the text say "All
    // presets" without a condition.
    if (left.isEmpty())
        return "All presets of this source are converted in " + shownFolder (destination) +
               ". Check compares them with the source.";

    // With 2 files that are not presets and 1 unreadable, the middle reads "; 2 files are not
    // Thorne 1 presets, 1 file cannot be read. Check compares ...".
    return "All presets of this source that can be converted are in " + shownFolder (destination) + "; " +
           left.joinIntoString (", ") + ". Check compares them with the source.";
}

juce::String notAFileAtDocumentPlaceHere (const juce::File& entry)
{
    return "The destination folder holds something that is not a regular file where a document goes: " +
           shown (entry) + ". Choose an empty one, or make a new folder in it.";
}

juce::String destinationUnreadableHere (const juce::File& destination, const Outcome& why)
{
    return "The destination folder cannot be read" + reasonOf (why) + ": " + shownFolder (destination);
}

juce::String destinationNotWritable (const juce::File& destination, const Outcome& why)
{
    return "The destination folder cannot be written to" + reasonOf (why) + ": " + shownFolder (destination);
}

juce::String destinationParentNotWritable (const juce::File& destination, const Outcome& why)
{
    // Speaks of the parent for the same reason as destinationParentMissing(): making a folder
    // needs write access to the one above it.
    return "The folder to make the destination in cannot be written to" + reasonOf (why) + ": " +
           shownFolder (destination.getParentDirectory());
}

juce::String destinationNotMade (const juce::File& destination, const Outcome& why)
{
    return "The destination folder could not be made" + reasonOf (why) + ": " + shownFolder (destination);
}

juce::String destinationInsideSource (const juce::File& destination)
{
    return "The destination folder is inside the source folder: " + shownFolder (destination);
}

juce::String sourceInsideDestination (const juce::File& source)
{
    return "The source folder is inside the destination folder: " + shownFolder (source);
}

juce::String sourceBoxLabel()
{
    return "Thorne 1 presets";
}

juce::String destinationBoxLabel()
{
    return "Thorne 2 presets";
}

juce::String newFolder()
{
    return "New folder";
}

juce::String newFolderTooltip (const juce::File& destination)
{
    return "Make a new empty folder in " + shownFolder (destination) + " for the converted presets";
}

juce::String newFolderName (int number)
{
    // Any number up to 1 gives the plain name, and the count shows from 2 on: 1 gives "Thorne 2
    // presets", 2 gives "Thorne 2 presets 2". A caller looking for a free name can therefore count
    // up from 1.
    return number <= 1 ? juce::String ("Thorne 2 presets") : "Thorne 2 presets " + juce::String (number);
}

juce::String newFolderNotMade (const juce::File& folder, const Outcome& why)
{
    return "The new folder could not be made" + reasonOf (why) + ": " + shownFolder (folder);
}

juce::String showConvertedPresets()
{
    return "Show the converted presets";
}

juce::String fileManagerNotStarted (const juce::File& folder, const Outcome& why)
{
    return "The file manager could not be started" + reasonOf (why) + ": " + shownFolder (folder);
}

juce::String fileManagerFailed (const juce::File& folder, int exitStatus)
{
    return "The file manager reported a failure (its opener ended with status " + juce::String (exitStatus) +
           "): " + shownFolder (folder);
}

juce::String dropOneFolder (int items)
{
    // The word "items" is fixed in the plural, so the text is for two or more; a single dropped
    // file has dropNotAFolder().
    return juce::String (items) + " items were dropped; drop one folder onto a box.";
}

juce::String dropNotAFolder (const juce::File& dropped)
{
    return "Only a folder can be dropped onto a box, not the file " + shownFolder (dropped);
}

juce::String settingsIgnored (const juce::File& settings)
{
    return "ThornePresetConverter: the settings file " + shown (settings) +
           " cannot be read; it is ignored, and the installed folders are used.";
}

juce::String settingsTooLarge (const juce::File& settings, uint64_t largest)
{
    // Dividing by 1 << 20 (1048576) gives whole megabytes and drops the rest: 5242880 shows as 5,
    // and 1572864 as 1. A limit below 1048576 would show as 0, so the limit should be a whole
    // number of megabytes.
    return "ThornePresetConverter: the settings file " + shown (settings) + " is larger than " +
           juce::String (largest / (1 << 20)) +
           " MB, far more than the window's settings take; it is left alone, and the installed folders are "
           "used.";
}

namespace
{
/** A summary's last part, for the folders that could not be read, when there are any: a folder is no
    preset, so it is counted apart. */
juce::String unreadableFoldersPart (int folders)
{
    // Brings its own ", ", so both summaries append it without a test; a count of zero gives an
    // empty string and leaves the line as it was.
    return folders > 0 ? ", " + counted (folders, "folder unreadable", "folders unreadable") : juce::String();
}
} // namespace

// The numbers stand in the text in the order of the parameters, all of them int, so the compiler
// does not notice two that are swapped. Here "missing" counts click samples, while in
// verifySummary() it counts documents. The line has no full stop, because
// summaryOfFullDestination() and summaryOfferingProblems() continue it with ". " and
// dryRunSummary() puts it in quotes.
juce::String summary (int converted, int failed, int substituted, int missing, int alreadyConverted,
                      int foldersUnreadable)
{
    // For 1, 0, 0, 2, 5, 1 this gives "1 preset converted, 0 failed, 0 samples substituted, 2
    // samples missing, 5 already converted, 1 folder unreadable". The parentheses around the
    // choice are needed, as + binds tighter than ?: and the text before it would become part of
    // the condition. "alreadyConverted" is the parameter here, which hides the function of that
    // name.
    return counted (converted, "preset converted", "presets converted") + ", " + juce::String (failed) +
           " failed, " + counted (substituted, "sample substituted", "samples substituted") + ", " +
           counted (missing, "sample missing", "samples missing") +
           (alreadyConverted > 0 ? ", " + juce::String (alreadyConverted) + " already converted"
                                 : juce::String()) +
           unreadableFoldersPart (foldersUnreadable);
}

// Nine counts of one type, written in parameter order; check the position of each when adding one.
// Unlike in summary(), every count but the last is shown even when it is zero.
juce::String verifySummary (int matching, int differing, int missing, int notFiles, int stray, int failed,
                            int substituted, int samplesMissing, int foldersUnreadable)
{
    return counted (matching, "document matches", "documents match") + ", " +
           counted (differing, "differs", "differ") + ", " + juce::String (missing) + " missing, " +
           counted (notFiles, "not a file", "not files") + ", " +
           counted (stray, "stray entry", "stray entries") + ", " +
           counted (failed, "preset failed", "presets failed") + ", " +
           counted (substituted, "sample substituted", "samples substituted") + ", " +
           counted (samplesMissing, "sample missing", "samples missing") +
           unreadableFoldersPart (foldersUnreadable);
}

// Whether the documents fit is decided by the caller and not worked out here from the two numbers:
// each file takes whole blocks, so documents can be too large although their bytes add up to less
// than the free room.
juce::String dryRunSummary (const juce::String& batchSummary, uint64_t documentBytes,
                            std::optional<uint64_t> destinationRoom, bool destinationTooSmall)
{
    // counted() takes an int, which ends at 2147483647, too small for sizes of files and disks, so
    // bytes have their own singular and plural. The cast settles on one String constructor
    // whichever type uint64_t is on the platform.
    const auto bytes = [] (uint64_t count)
    { return juce::String ((juce::uint64) count) + (count == 1 ? " byte" : " bytes"); };
    auto text = "Dry run, nothing written; the batch would end with \"" + batchSummary +
                "\"; its documents would take " + bytes (documentBytes) + ", ";

    // Must come before the other endings, which read the value of the optional. With the room
    // unknown, destinationTooSmall has no effect on the text.
    if (! destinationRoom)
        return text + "and the room on the destination's file system is not known";

    if (destinationTooSmall)
        return text + "but the destination's file system has only " + bytes (*destinationRoom) +
               " free: too little for them";

    return text + "and the destination's file system has " + bytes (*destinationRoom) + " free";
}

juce::String summaryOfFullDestination (const juce::String& summary, bool onTheCommandLine)
{
    // Ends without a full stop, as a plain summary does, so the result can still go to
    // summaryOfferingProblems(), which adds ". " after it.
    return summary + ". The destination is full: once there is room, " +
           (onTheCommandLine ? "the same command with --continue" : "Continue") + " finishes the batch";
}

juce::String progress (int done, int total)
{
    // A negative total means that the number is not known yet; zero is a real total and gives "0
    // of 0 presets". The plural follows the total when there is one: (1, 5) gives "1 of 5
    // presets", (1, -1) gives "1 preset".
    return total < 0 ? counted (done, "preset", "presets")
                     : juce::String (done) + " of " + counted (total, "preset", "presets");
}

juce::String elapsed (double seconds)
{
    // The cast drops the fraction, so 7.9 seconds shows as 7 and the clock never runs ahead; a
    // negative time counts as 0.
    const auto whole = juce::jmax (0, (int) seconds);
    // For 3723 seconds: 3723 / 60 is 62, and 62 % 60 leaves 2 minutes; 3723 % 60 leaves 3 seconds,
    // padded to "03", which gives "2:03". The minutes stay unpadded here, since below an hour they
    // come first: 7 seconds give "0:07".
    const auto minutesAndSeconds =
            juce::String (whole / 60 % 60) + ":" + juce::String (whole % 60).paddedLeft ('0', 2);

    // 3599 seconds end here as "59:59"; 3600 is the first value that gets an hour, as "1:00:00".
    if (whole < 3600)
        return minutesAndSeconds;

    // Padding to five characters gives the minutes their second digit now that hours stand before
    // them: "2:03" becomes "02:03", and 3723 seconds read "1:02:03".
    return juce::String (whole / 3600) + ":" + minutesAndSeconds.paddedLeft ('0', 5);
}

juce::String stopped (int done, int total)
{
    // Takes over both forms of progress(): "Stopped after 120 of 1000 presets.", or "Stopped after
    // 120 presets." when the total is negative.
    return "Stopped after " + progress (done, total) + ".";
}

juce::String clicksFolderMissing (const juce::File& clicksFolder)
{
    return "The Thorne 1 clicks folder does not exist: " + shownFolder (clicksFolder) +
           ". The presets are converted without their click samples.";
}

juce::String convertWithoutSamplesQuestion()
{
    return "The Thorne 1 clicks folder below the content folder does not exist. Convert the presets "
           "without their click samples?";
}

juce::String contentFolderInUse (const juce::File& contentFolder)
{
    return "Content folder: " + shown (contentFolder);
}

juce::String chooseContentFolder()
{
    return "Choose the content folder...";
}

juce::String chooseContentFolderTitle()
{
    // The two folder names also stand in installedContentFolderMissing() and, as parts of paths,
    // in commandLineHelp(); they have to stay the same in all three.
    return "Choose the plug-ins' content folder (the one that holds \"Thorne - Pellowin\" and \"Thorne2\")";
}

juce::String convertWithoutSamples()
{
    return "Convert without samples";
}

juce::String cancel()
{
    return "Cancel";
}

juce::String warningTitle()
{
    return "warning";
}

juce::String stop()
{
    return "Stop";
}

// Compares exactly, capitals and the spaces around the colon included, so a new log line that
// reports a problem must start with one of these two prefixes. The lines of outOfMemory() and
// threadNotStarted() count as problems, while the "warning: " of commandLineWarning() does not
// match.
bool isProblemLine (const juce::String& line)
{
    // The starts of the lines above that report a problem; no name shown in a line can start one.
    return line.startsWith ("Warning : ") || line.startsWith ("ERROR : ");
}

juce::String saveLog()
{
    return "Save log...";
}

juce::String saveLogTooltip (const juce::String& key)
{
    return "Save the log as it is shown, as a text file (" + key + ")";
}

juce::String problemsOnly()
{
    return "Only problems";
}

juce::String problemsOnlyTooltip (const juce::String& key)
{
    return "Show only the presets with a warning or an error, and then the whole log again (" + key + ")";
}

juce::String saveLogTitle()
{
    return "Save the log";
}

juce::String logFileName (bool problemsOnly, juce::Time day, int number)
{
    // The date is the local one, written year first so that names sort by day, and with hyphens,
    // which file names accept. The number shows from 2 on: problems only, 3 January 2027 and 2
    // give "Thorne conversion problems 2027-01-03 2.txt".
    return juce::String (problemsOnly ? "Thorne conversion problems " : "Thorne conversion log ") +
           day.formatted ("%Y-%m-%d") + (number > 1 ? " " + juce::String (number) : juce::String()) + ".txt";
}

juce::String chooseFolderTitle (const juce::String& pickerName)
{
    // Puts the picker's name in lower case as browseFor() does: "Choose the thorne 2 presets
    // folder".
    return "Choose the " + pickerName.toLowerCase();
}

juce::String lookingIn (const juce::File& folder)
{
    return "In " + shownFolder (folder);
}

juce::String folderBoxLabel()
{
    return "Folder:";
}

juce::String nameBoxLabel()
{
    return "Name:";
}

juce::String upToParentFolder()
{
    return "Up";
}

juce::String chooseThisFolder()
{
    return "Choose";
}

juce::String saveHere()
{
    return "Save";
}

juce::String noFolderAt (const juce::File& path)
{
    return "There is no folder at " + shownFolder (path) + ".";
}

juce::String nameTakenProposing (const juce::File& taken, const juce::File& proposed)
{
    return taken.getFileName().quoted() + " is already there. Return saves as " +
           proposed.getFileName().quoted() + ".";
}

juce::String typedPathNamesADevice (const juce::String& typed)
{
    // Makes a sentence of the command line's fragment by adding a subject and a full stop: "This
    // names a device, not a folder: NUL."
    return "This " + namesADevice (typed) + ".";
}

juce::String logSaved (const juce::File& file)
{
    return "The log was saved to " + shownFolder (file);
}

juce::String logNotSaved (const juce::File& file, const Outcome& why)
{
    return "The log could not be saved" + reasonOf (why) + ": " + shownFolder (file);
}

juce::String tooLongForClipboard (size_t bytes, const juce::String& saveKey)
{
    // Takes the button's label from saveLog() and strips its dots, so "Save log..." reads "Save
    // log (Ctrl+S) keeps it all." and follows any change to the label. The cast picks one String
    // constructor, as size_t differs between platforms.
    return "Not copied: the clipboard cannot take " + juce::String ((juce::int64) bytes) + " bytes. " +
           saveLog().trimCharactersAtEnd (".") + " (" + saveKey + ") keeps it all.";
}

juce::String summaryOfferingProblems (const juce::String& summary, const juce::String& problemsKey)
{
    return summary + ". " + problemsKey + ": only the problems.";
}

juce::String asSentences (const juce::StringArray& messages)
{
    // Holds the trimmed messages that are not empty, so the loop below can look at the last
    // character of each, and a blank message leaves no double space.
    juce::StringArray said;

    for (const auto& message : messages)
        if (message.trim().isNotEmpty())
            said.add (message.trim());

    // Leaves out the last message, which keeps its own ending. size() is an int, so an empty list
    // gives -1 and the loop does not run. For "Stopped", " ", "Choose one!" and "Done" the result
    // is "Stopped. Choose one! Done".
    for (int i = 0; i < said.size() - 1; ++i)
        if (! juce::String (".!?").containsChar (said[i].getLastCharacter()))
            said.set (i, said[i] + ".");

    return said.joinIntoString (" ");
}

juce::String commandKey (char letter)
{
#if JUCE_MAC
    const juce::String modifier ("Cmd+");
#else
    const juce::String modifier ("Ctrl+");
#endif
    // Callers may pass the letter in either case: 's' and 'S' both give "Ctrl+S", or "Cmd+S" on
    // macOS.
    return modifier + juce::String::charToString ((juce::juce_wchar) letter).toUpperCase();
}

juce::String howToStop()
{
    return "Converting. Stop (or Escape) ends the batch once the presets in hand are written.";
}

juce::String stopping()
{
    return "Stopping: the presets in hand are being finished and saved to the disk.";
}

juce::String folderRefused (const juce::String& argument, const juce::String& refusal)
{
    // Starts with the argument and carries no program name, so that commandLineError() can put it
    // in front: "thorne-preset-convert: SOURCE: ...". The functions below that take an argument's
    // name and a folder follow the same pattern.
    return argument + ": " + refusal;
}

juce::String noSuchFolder (const juce::String& argument, const juce::File& folder)
{
    return argument + ": no such folder: " + folder.getFullPathName();
}

juce::String notAFolder (const juce::String& argument, const juce::File& folder)
{
    return argument + ": not a folder: " + folder.getFullPathName();
}

juce::String linkToNothing (const juce::String& argument, const juce::File& folder)
{
    return argument + ": a link to nothing: " + folder.getFullPathName();
}

juce::String folderNotReached (const juce::String& argument, const juce::File& folder, const Outcome& why)
{
    return argument + ": cannot be reached" + reasonOf (why) + ": " + folder.getFullPathName();
}

juce::String namesADevice (const juce::String& typed)
{
    // A fragment without a subject, in lower case, to stand behind something that supplies one:
    // folderRefused() can put "SOURCE: " before it, and typedPathNamesADevice() puts "This ".
    return "names a device, not a folder: " + typed;
}

juce::String unknownOption (const juce::String& argument)
{
    return "unknown option " + argument.quoted();
}

juce::String optionsExclusive (const juce::String& option, const juce::String& other)
{
    return option + " and " + other + " cannot be given together (see --help)";
}

juce::String expectedSourceAndDestination()
{
    return "expected a SOURCE and a DESTINATION folder (see --help)";
}

juce::String argumentNotText (int number)
{
    return "argument " + juce::String (number) + " is not valid UTF-8";
}

juce::String installedContentFolderMissing (const juce::File& installed)
{
    return "the plug-ins' content folder " + installed.getFullPathName().quoted() +
           " does not exist; name the folder that holds \"Thorne - Pellowin\" and \"Thorne2\" with "
           "--content-root DIR";
}

juce::String optionNeedsFolder (const juce::String& option)
{
    return option + " needs a folder";
}

juce::String contentFolderNotUsed (const juce::String& problem, const juce::File& installed)
{
    // The problem stands inside parentheses in the middle of a sentence, so it should come without
    // a full stop. The button's label comes from chooseContentFolder(), so the advice always names
    // the button as it reads.
    return "The content folder this window was started with cannot be used (" + problem +
           "). It uses the installed one, " + shown (installed) + "; choose another with \"" +
           chooseContentFolder() + "\".";
}

juce::String outOfMemory()
{
    // Written as a log line, with the "ERROR : " prefix and a line feed, so isProblemLine() finds
    // it like the error of a single preset; threadNotStarted() has the same form.
    return "ERROR : Not enough memory to go on, the batch stopped\n";
}

juce::String threadNotStarted (const Outcome& why)
{
    return "ERROR : Could not start a thread, the batch stopped" + reasonOf (why) + "\n";
}

namespace
{
/** The command line's name, as its texts give it (the program's file name, but for Windows' ".exe");
    --help writes it out. */
constexpr const char* commandName = "thorne-preset-convert";
} // namespace

juce::String commandLineError (const juce::String& message)
{
    // The name is turned into a juce::String first, because two plain C strings cannot be joined
    // with +.
    return juce::String (commandName) + ": " + message;
}

juce::String commandLineWarning (const juce::String& message)
{
    // Goes through commandLineError() to get the program's name, which gives
    // "thorne-preset-convert: warning: ...".
    return commandLineError ("warning: " + message);
}

juce::String logNotWritten (const juce::String& reason)
{
    // An empty reason is replaced by "write error", so the text does not end at the colon.
    return "could not write the log: " + (reason.isNotEmpty() ? reason : juce::String ("write error"));
}

const std::vector<ExitStatusMeaning>& exitStatusMeanings()
{
    // Built on the first call, which C++ makes safe from several threads, and kept until the
    // program ends, so the returned reference and the pointers to the literals stay valid.
    // Neighbouring literals are joined with nothing between them: each piece has to end with its
    // own space, or two words run together.
    static const std::vector<ExitStatusMeaning> meanings {
        { "0", "every preset converted and every click sample found (a substitute counts as found); with "
               "--verify, every document matches and nothing else is there; with --dry-run, so it would "
               "be, and the documents fit the room on DESTINATION's file system" },
        { "1", "the log holds an \"ERROR : \" line (with --verify, one for each document that differs, "
               "is missing or is not a regular file, and for each entry no preset makes), or the log "
               "could not be written in full; with --dry-run, also documents that would not fit the room "
               "on DESTINATION's file system" },
        { "2",
          "a usage error; a SOURCE or --content-root that is not an existing folder; a DESTINATION "
          "that is neither an existing folder nor a new one in an existing folder; an argument that is "
          "not valid UTF-8 (on Windows, not valid UTF-16); or a DESTINATION that is not empty, cannot be "
          "read or cannot be made (one that holds only a stopped batch of SOURCE is continued with "
          "--continue), has something other than a regular file where a document goes, or that "
          "another batch is converting into; with "
          "--verify, a DESTINATION that is not an existing folder or holds nothing. Nothing was "
          "written" },
        { "130, 143",
          "stopped by SIGINT or SIGTERM: the documents in hand were finished and what was written "
          "is synced, no \"done.\" is logged, and the summary says how far it got; a second "
          "signal ends it at once. A signal ignored when the program started stays ignored" },
    };
    return meanings;
}

// Lines are broken by hand and the option descriptions start in one column, so changed words need
// their line breaks and spaces set again. The folder's path goes into the middle of a line, which
// grows with it. The exit statuses end the text and nothing is added after them, so exitStatusList
// has to bring its own line feeds. The program's name here does not follow commandName.
juce::String commandLineHelp (const juce::String& defaultContentRoot, const juce::String& exitStatusList)
{
    // The program's name written out, so that the text reads as it prints.
    return "Usage: thorne-preset-convert [--content-root DIR] [--continue] [--dry-run] SOURCE DESTINATION\n"
           "  or:  thorne-preset-convert [--content-root DIR] --verify SOURCE DESTINATION\n"
           "  or:  thorne-preset-convert --help | --version\n"
           "\n"
           "Converts every Thorne 1 preset below SOURCE into a Thorne 2 preset at the same relative path\n"
           "below DESTINATION, which must hold no visible entry; a DESTINATION that does not exist is\n"
           "made, in a folder that does. The files are the ones the ThornePresetConverter window writes.\n"
           "With --continue, a DESTINATION that holds only what a batch of SOURCE writes (one stopped\n"
           "part-way) is taken too: only the presets whose documents are not there are converted, and a\n"
           "document there is kept only when its bytes are what its preset converts to now.\n"
           "With --verify, nothing is written: each document in DESTINATION is compared byte for byte\n"
           "with what its preset converts to now, and each one that differs, is missing or is not a\n"
           "regular file, and each entry that no preset of SOURCE makes, is an \"ERROR : \" line.\n"
           "With --dry-run, nothing is made or written: the log is the one the batch would print into\n"
           "DESTINATION, and the summary adds the bytes its documents would take and whether they fit.\n"
           "\n"
           "Options:\n"
           "  --content-root DIR  the folder that stands for \"" +
           defaultContentRoot +
           "\":\n"
           "                      click samples are read from DIR/Thorne - Pellowin/Clicks and recorded\n"
           "                      under DIR/Thorne2/Clicks (also --content-root=DIR); without it, the\n"
           "                      plug-ins' installed content folder must exist\n"
           "  --continue          continue a stopped batch: each preset whose document is in DESTINATION\n"
           "                      and holds what its preset converts to is logged \"> already\n"
           "                      converted\" and left as it is\n"
           "  --verify            compare DESTINATION with what SOURCE converts to, writing nothing\n"
           "  --dry-run           make and write nothing, not even DESTINATION: the log is the one the\n"
           "                      batch would write, and the summary adds the bytes its documents\n"
           "                      would take and the room on DESTINATION's file system\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "\n"
           "The log goes to standard output as the batch runs; a summary line goes to standard error.\n"
           "\n"
           "Exit status:\n" +
           exitStatusList;
}

juce::String commandLineVersion (const juce::String& version, const juce::String& copyright)
{
    return juce::String (commandName) + " " + version + "\n" + copyright + "\n" +
           "License GPLv3: GNU GPL version 3 <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

} // namespace thorne::messages
