/*
 * Pins the wording of the messages shown to users, in the log, on the command line and in the
 * window. The tests call the message functions directly and compare the returned strings, so no
 * conversion runs. Names and paths put into a message must have control and direction characters
 * replaced by visible codes, while ordinary characters, such as accented letters and emoji, pass
 * through unchanged.
 */
#include "translation/Messages.h"

#include <gtest/gtest.h>

TEST (Messages, ShowsCharactersThatHideOrReorderANameByTheirCodes)
{
    const struct
    {
        juce::juce_wchar character;
        const char* shown; // nullptr: shown as it is
    } cases[] = {
        { 0x0a, "\\x0A" },     { 0x1b, "\\x1B" },     { 0x7f, "\\x7F" }, // C0 and DEL
        { 0x80, "\\u0080" },   { 0x85, "\\u0085" },   { 0x9b, "\\u009B" },   { 0x9f, "\\u009F" }, // C1
        { 0x2028, "\\u2028" }, { 0x2029, "\\u2029" }, // line and paragraph
        { 0x202a, "\\u202A" }, { 0x202e, "\\u202E" }, { 0x2066, "\\u2066" }, { 0x2069, "\\u2069" },
        { 0x200e, "\\u200E" }, { 0x200f, "\\u200F" }, { 0x061c, "\\u061C" }, // bidirectional marks
        { 0xa0, nullptr },     { 0xe9, nullptr },     { 0x200d, nullptr },   { 0x2027, nullptr },
        { 0x202f, nullptr },   { 0x2065, nullptr },   { 0x206a, nullptr },   { 0x1f941, nullptr },
    };

    for (const auto& c : cases)
    {
        const auto character = juce::String::charToString (c.character);
        const auto expected = c.shown != nullptr ? juce::String (c.shown) : character;

        // After a right-to-left override such as 0x202e, "gpj.preset" would be displayed
        // backwards, and the name would seem to end in ".jpg".
        EXPECT_EQ (thorne::messages::converting ("a" + character + "gpj.preset"),
                   "> converting a" + expected + "gpj.preset\n")
                << std::hex << c.character;
        // The file need not exist, as just its path is put into the message. The expected text
        // takes the folder's path as it is, so the test relies on a working directory without such
        // characters.
        const auto folder = juce::File::getCurrentWorkingDirectory();
        EXPECT_EQ (thorne::messages::clickSampleNotFound (folder.getChildFile ("x" + character)),
                   "ERROR : Could not find file : " + folder.getFullPathName() +
                           juce::File::getSeparatorString() + "x" + expected + "\n")
                << std::hex << c.character;
    }
}

TEST (Messages, NamesTheCommandLineInItsErrorsAndVersion)
{
    EXPECT_EQ (thorne::messages::commandLineError ("SOURCE: not a folder: /x"),
               "thorne-preset-convert: SOURCE: not a folder: /x");
    EXPECT_EQ (thorne::messages::commandLineWarning ("the clicks folder"),
               "thorne-preset-convert: warning: the clicks folder");
    EXPECT_EQ (thorne::messages::logNotWritten ("Broken pipe"), "could not write the log: Broken pipe");
    // An empty reason falls back to "write error", so that the message doesn't end at its colon.
    EXPECT_EQ (thorne::messages::logNotWritten ({}), "could not write the log: write error");
    EXPECT_TRUE (
            thorne::messages::commandLineVersion ("1.2.3", "Copyright 2026 Someone")
                    .startsWith ("thorne-preset-convert 1.2.3\nCopyright 2026 Someone\nLicense GPLv3: "));
}

TEST (Messages, EndsTheCommandLinesHelpWithItsExitStatusesAsLaidOut)
{
    const auto help = thorne::messages::commandLineHelp ("/Content", "  0         all\n");
    EXPECT_TRUE (help.startsWith ("Usage: thorne-preset-convert [--content-root DIR] [--continue] "
                                  "[--dry-run] SOURCE DESTINATION\n"));
    EXPECT_TRUE (help.contains ("the folder that stands for \"/Content\":\n"));
    EXPECT_TRUE (help.endsWith ("\nExit status:\n  0         all\n"));

    // One row for each cause, the statuses a shell would see.
    juce::StringArray statuses;
    for (const auto& [status, meaning] : thorne::messages::exitStatusMeanings())
        statuses.add (status);
    // The last row names two statuses in one text, so four rows are expected, not five.
    EXPECT_EQ (statuses.joinIntoString ("|"), "0|1|2|130, 143");
}

TEST (Messages, SaysTheWindowsMessagesOneSentenceAfterAnother)
{
    // A full stop is added just where another message follows and the one before has no closing
    // mark of its own. Empty messages are skipped without leaving a space or a stop.
    const struct
    {
        juce::StringArray messages;
        const char* said;
    } cases[] = {
        { { "The log was saved to /home/a/log.txt", "224 presets converted, 0 failed" },
          "The log was saved to /home/a/log.txt. 224 presets converted, 0 failed" },
        { { "Stopped after 3 of 10 presets.", "3 presets converted" },
          "Stopped after 3 of 10 presets. 3 presets converted" },
        { { "Is it?", "Yes!", "No" }, "Is it? Yes! No" },
        { { "", "Please choose an empty folder for your Thorne 2 presets." },
          "Please choose an empty folder for your Thorne 2 presets." },
        { { "The log could not be saved: /a/b.txt", "" }, "The log could not be saved: /a/b.txt" },
        { { "", "" }, "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (thorne::messages::asSentences (c.messages), c.said) << c.said;
}
