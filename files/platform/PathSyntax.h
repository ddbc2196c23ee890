#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** How the system reads a path written as text: a sample name inside a preset, a step below the
    destination, a folder typed by a user. Everything that judges such a path asks here, so a rule that
    holds with one system's syntax holds with every other's. Nothing here touches a disk or a network.
    PathSyntaxPosix.cpp holds the rules of the POSIX systems (one separator, "/"; a backslash is an
    ordinary character), PathSyntaxWindows.cpp those of Windows (both separators, drives, shares, device
    names, trailing dots and spaces), and PathSyntax.cpp what follows from either. */
namespace thorne::platform
{

/** What a path leads from, before it is joined to any folder. */
enum class PathForm
{
    relative,      // from the folder it is read in: "Sub/Kick.wav"
    absolute,      // from the top of the file system, or of a drive: "/Sub", "C:\Sub"
    driveRelative, // Windows: from a drive's current folder: "C:Sub"
    rooted,        // Windows: from the top of the current drive: "\Sub"
    share,         // Windows: a folder shared by another machine: "\\host\share\Sub", "//host/share/Sub"
    device         // Windows: the device namespaces "\\.\" and "\\?\"
};

PathForm formOf (const juce::String& path);

/** The path's steps between the separators the system takes; a root (a drive, a share) is not a step,
    and a separator at either end or doubled leaves an empty step, which names the folder itself. */
juce::StringArray stepsOf (const juce::String& path);

enum class StepKind
{
    name,    // a name inside the folder
    here,    // the folder itself: "."
    up,      // the folder above: ".."; on Windows every step of dots and spaces but "." is taken so
    device,  // Windows: a name kept for a device in every folder ("NUL", "COM1.wav"), which names the
             // device except in a path of the long form ("\\?\C:\...") that the file layer writes with
    notAName // not the name of a file: on Windows, a step holding ":" (a drive, or a file's stream)
};

StepKind kindOf (const juce::String& step);

/** Whether the system's folders can hold an entry of this name as it is spelt, so that a folder or file
    of the source can be made under the same name in the destination: on Windows not a name that ends
    in a dot or a space, which Windows drops, nor one holding a character it keeps out of names
    (< > : " / \ | ? * and the control characters); on the POSIX systems every name a listing gives. */
bool canHoldName (const juce::String& name);

/** The name the path ends in, as the system takes it ("C:Kick.wav" ends in "Kick.wav"); empty when it
    ends in its root. */
juce::String lastStepOf (const juce::String& path);

/** Whether a path, read from a folder depth levels below a top folder, names something inside the top folder:
    it is relative, its steps are names (no device), and its ".." steps never climb above the top. Judged on
    the text alone, so no link or other trick of the file system is needed to see that a path climbs out. */
bool staysInside (const juce::String& path, int depth);

/** The folder's path with its "." steps dropped and each ".." step taking away the step before it, as a
    shell's "cd" reads them: "S/sub/.." names S, never a folder reached through S/sub. */
juce::File withDotsResolved (const juce::File& folder);

/** A folder path typed by a user, as the system reads it, made absolute against the working folder
    (which stands for the process's own) with its dots resolved. A leading "~" is an ordinary character,
    as in any name that reaches a program without a shell. Nothing for a path that names a device,
    which the converter cannot use safely as a folder (on Windows; messages::namesADevice says it). */
std::optional<juce::File> folderFromTypedPath (const juce::String& typed, const juce::File& workingFolder);

} // namespace thorne::platform
