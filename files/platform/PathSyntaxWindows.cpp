// Paths as Windows reads them: "\" and "/" both separate steps; a path may begin at a drive ("C:\"),
// at a drive's current folder ("C:"), at the top of the current drive ("\"), at a share of another
// machine ("\\host\share", "//host/share") or in a device namespace ("\\.\", "\\?\"); a step named
// after a device ("NUL", "COM1.wav") names that device; and the last step loses its trailing dots and
// spaces. A typed folder is resolved by the system's own GetFullPathNameW, which reads only the text.

#include "files/platform/PathSyntax.h"

#include <windows.h>

namespace thorne::platform
{
namespace
{
bool isSeparator (juce::juce_wchar c) noexcept
{
    return c == '\\' || c == '/';
}

/** The character at the index, or 0 past the end (juce::String reads no further than its length). */
juce::juce_wchar at (const juce::String& path, int index)
{
    return index < path.length() ? path[index] : 0;
}

/** The device names Windows reserves in every folder, with or without an extension; COM and LPT are
    followed by a digit (superscripts included). */
bool isDeviceName (const juce::String& step)
{
    const auto base = step.upToFirstOccurrenceOf (".", false, false)
                              .upToFirstOccurrenceOf (":", false, false)
                              .trimCharactersAtEnd (" ")
                              .toUpperCase();

    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" ||
        base == "CONOUT$")
        return true;

    const auto digit = at (base, 3);
    return base.length() == 4 && (base.startsWith ("COM") || base.startsWith ("LPT")) &&
           ((digit >= '0' && digit <= '9') || digit == 0xb9 || digit == 0xb2 || digit == 0xb3);
}

/** How many characters of the path name its root: "\\host\share" or "\\.\" and "\\?\" up to their
    next separator, a drive ("C:"), or nothing (a leading separator is a step of its own, left empty). */
int rootLengthOf (const juce::String& path)
{
    if (isSeparator (at (path, 0)) && isSeparator (at (path, 1)))
    {
        auto end = 2;
        const auto parts = (at (path, 2) == '.' || at (path, 2) == '?') && isSeparator (at (path, 3)) ? 1 : 2;

        for (int part = 0; part < parts; ++part)
        {
            while (end < path.length() && ! isSeparator (path[end]))
                ++end;
            if (part + 1 < parts && end < path.length())
                ++end;
        }

        return end;
    }

    return at (path, 1) == ':' ? 2 : 0;
}

/** The system's own reading of an absolute path: its dots resolved, its separators made "\", a
    trailing dot or space dropped, a device name turned into its device path. */
juce::String fullPathOf (const juce::String& absolute)
{
    // Asked of a copy, which JUCE gives storage of its own for the UTF-16 form (see PlatformWindows.cpp).
    const auto path = absolute;
    const auto* text = path.toWideCharPointer();
    const auto length = GetFullPathNameW (text, 0, nullptr, nullptr);

    if (length == 0)
        return {};

    std::wstring full (length, L'\0');
    const auto written = GetFullPathNameW (text, length, full.data(), nullptr);
    full.resize (written < length ? written : 0);
    return juce::String (full.c_str());
}

juce::String driveOf (const juce::File& folder)
{
    const auto path = folder.getFullPathName();
    return path.substring (0, rootLengthOf (path));
}

/** The typed path made absolute against the working folder; empty for a form the converter cannot
    use as a folder. */
juce::String absoluteFormOf (const juce::String& typed, const juce::File& workingFolder)
{
    const auto working = workingFolder.getFullPathName();

    switch (formOf (typed))
    {
        case PathForm::relative:
            return working + "\\" + typed;
        case PathForm::rooted:
            return driveOf (workingFolder) + typed;
        case PathForm::driveRelative:
            // The working folder stands for the current folder of its own drive; another drive's
            // current folder is the system's to say.
            return driveOf (workingFolder).equalsIgnoreCase (typed.substring (0, 2))
                           ? working + "\\" + typed.substring (2)
                           : fullPathOf (typed);
        case PathForm::absolute:
        case PathForm::share:
            return typed;
        case PathForm::device:
            break;
    }

    // The long form of an ordinary path names what the path names.
    const auto longForm = typed.replaceCharacter ('/', '\\');
    if (longForm.startsWithIgnoreCase ("\\\\?\\UNC\\"))
        return "\\\\" + longForm.substring (8);
    if (longForm.startsWith ("\\\\?\\") && at (longForm, 5) == ':' && isSeparator (at (longForm, 6)))
        return longForm.substring (4);
    return {};
}
} // namespace

PathForm formOf (const juce::String& path)
{
    if (isSeparator (at (path, 0)) && isSeparator (at (path, 1)))
        return (at (path, 2) == '.' || at (path, 2) == '?') &&
                               (isSeparator (at (path, 3)) || at (path, 3) == 0)
                       ? PathForm::device
                       : PathForm::share;

    if (isSeparator (at (path, 0)))
        return PathForm::rooted;

    if (at (path, 1) == ':')
        return isSeparator (at (path, 2)) ? PathForm::absolute : PathForm::driveRelative;

    return PathForm::relative;
}

juce::StringArray stepsOf (const juce::String& path)
{
    return juce::StringArray::fromTokens (path.substring (rootLengthOf (path)), "\\/", {});
}

StepKind kindOf (const juce::String& step)
{
    if (step.containsChar (':'))
        return StepKind::notAName;

    if (step.isEmpty() || step == ".")
        return StepKind::here;

    if (isDeviceName (step))
        return StepKind::device;

    // Windows reads "..", and a last step such as ".. " or "...", as the folder above or the folder
    // itself depending on where the step stands; every such step is taken to climb, the reading that
    // never lets a path out.
    return step.containsOnly (". ") ? StepKind::up : StepKind::name;
}

bool canHoldName (const juce::String& name)
{
    if (name.isEmpty() || name.endsWithChar ('.') || name.endsWithChar (' '))
        return false;

    static const juce::String keptOut ("<>:\"/\\|?*");

    for (auto c = name.getCharPointer(); ! c.isEmpty(); ++c)
        if (*c < 32 || keptOut.containsChar (*c))
            return false;

    return true;
}

juce::File withDotsResolved (const juce::File& folder)
{
    const auto full = fullPathOf (folder.getFullPathName());
    return full.isEmpty() ? folder : juce::File (full);
}

std::optional<juce::File> folderFromTypedPath (const juce::String& typed, const juce::File& workingFolder)
{
    const auto absolute = absoluteFormOf (typed, workingFolder);
    const auto full = absolute.isEmpty() ? juce::String() : fullPathOf (absolute);

    // A device name in the last step comes back from the system as a device path.
    if (full.isEmpty() || formOf (full) == PathForm::device)
        return std::nullopt;

    return juce::File (full);
}

} // namespace thorne::platform
