// Paths read as the system reads them: typed folders, and what a path's text says before it is used.

#include "files/platform/PathSyntax.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
juce::String typedFolder (const juce::String& typed, const juce::File& working)
{
    const auto folder = thorne::platform::folderFromTypedPath (typed, working);
    return folder ? folder->getFullPathName() : "refused";
}
} // namespace

TEST (PathSyntax, ResolvesDotsAndTakesTildeAsAPlainCharacter)
{
    const juce::File working ("/work/here");
    const struct
    {
        const char* typed;
        const char* path;
    } cases[] = {
        { "S/sub/..", "/work/here/S" },
        { "S/E/.", "/work/here/S/E" },
        { "../up", "/work/up" },
        { "~root", "/work/here/~root" },
        { "~/x", "/work/here/~/x" },
        { "/abs//a/./b/../c/", "/abs/a/c" },
        { "/../..", "/" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (typedFolder (c.typed, working), juce::File (native (c.path)).getFullPathName()) << c.typed;

    EXPECT_EQ (thorne::platform::withDotsResolved (juce::File ("/a/b/../c/.")).getFullPathName(),
               juce::File (native ("/a/c")).getFullPathName());
}

TEST (PathSyntax, ReadsTypedFoldersAsWindowsDoes)
{
#if ! JUCE_WINDOWS
    GTEST_SKIP() << "Windows' own path forms; on this system \"\\\" and \":\" are parts of names";
#else
    // The working folder stands for the current folder of its drive.
    const auto working = juce::File::getCurrentWorkingDirectory();
    const auto here = working.getFullPathName();
    const auto drive = here.substring (0, 2);
    const struct
    {
        juce::String typed, path;
    } cases[] = {
        { "D.", here + "\\D" }, // Windows drops a last step's trailing dots and spaces
        { "D ", here + "\\D" },
        { "a/b\\c", here + "\\a\\b\\c" },
        { drive + "D", here + "\\D" }, // the working folder's drive: from the working folder
        { drive + "\\x\\..\\y", drive + "\\y" },
        { "\\Presets", drive + "\\Presets" },                   // the current drive's top
        { "//host/share/D", "\\\\host\\share\\D" },             // a share, whichever separator
        { "\\\\host\\share\\..\\..\\D", "\\\\host\\share\\D" }, // ".." stops at the share
        { "\\\\?\\" + drive + "\\Presets", drive + "\\Presets" },
        { "\\\\?\\UNC\\host\\share\\D", "\\\\host\\share\\D" },
        { "\\\\.\\COM1", "refused" },
        { "\\\\?\\Volume{0}\\D", "refused" },
        { "NUL", "refused" },
        { "Presets\\con.txt\\D", here + "\\Presets\\con.txt\\D" }, // a device only as the last step
    };

    for (const auto& c : cases)
        EXPECT_EQ (typedFolder (c.typed, working), c.path) << c.typed;

    // Another drive's current folder is the system's to say.
    const auto other = drive.startsWithIgnoreCase ("Z") ? juce::String ("Y:") : juce::String ("Z:");
    wchar_t expected[MAX_PATH];
    ASSERT_GT (GetFullPathNameW ((other + "D").toWideCharPointer(), MAX_PATH, expected, nullptr), 0u);
    EXPECT_EQ (typedFolder (other + "D", working), juce::String (expected));
#endif
}

TEST (PathSyntax, TellsWhetherAPathStaysInsideTheFolderItIsReadIn)
{
    using thorne::platform::staysInside;
    const struct
    {
        const char* path;
        int depth;
        bool inside, insideOnWindows;
    } cases[] = {
        { "a/b/../c", 0, true, true },         { "../x", 1, true, true },
        { "../../x", 1, false, false },        { "a/../../x", 0, false, false },
        { "/abs/x", 0, false, false },         { "..\\..\\x", 1, true, false },
        { "a\\..\\x", 0, true, true },         { "C:x", 0, true, false },
        { "a/C:/x", 0, true, false },          { "\\x", 0, true, false },
        { "\\\\host\\share", 0, true, false }, { "... /x", 0, true, false },
        { "a/NUL", 0, true, false },           { "a/com1.wav", 0, true, false },
        { "a/Console.wav", 0, true, true },    { "a/COM10", 0, true, true },
    };

    for (const auto& c : cases)
#if JUCE_WINDOWS
        EXPECT_EQ (staysInside (c.path, c.depth), c.insideOnWindows) << c.path;
#else
        EXPECT_EQ (staysInside (c.path, c.depth), c.inside) << c.path;
#endif
}
