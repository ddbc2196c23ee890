#include "translation/Messages.h"

namespace thorne::messages
{
namespace
{
/** A control character, below 32 and 127, shown as \x and two hexadecimal digits. */
bool isControl (juce::juce_wchar c)
{
    return c < 32 || c == 127;
}

/** A control beyond ASCII, shown as \u and four hexadecimal digits: the C1 controls (U+0085 ends a
    line, U+009B starts a terminal's escape), the line and paragraph separators, and the bidirectional
    controls, which reorder the text around them on screen: "a\u202Egpj.preset" would read as a name
    ending in ".jpg". The marks U+061C, U+200E and U+200F are among them, since they reorder the "."
    and "/" between words. */
bool isControlBeyondAscii (juce::juce_wchar c)
{
    return (c >= 0x80 && c <= 0x9f) || c == 0x61c || c == 0x200e || c == 0x200f ||
           (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

/** The name as a log line shows it: every character that could start a line of its own ("ERROR :
    ...", "done."), reach a terminal's escapes or make the name read as another, by its code, and every
    other character as it is. */
juce::String shown (const juce::String& name)
{
    const auto hidden = [] (juce::juce_wchar c) { return isControl (c) || isControlBeyondAscii (c); };
    auto text = name.getCharPointer();

    while (! text.isEmpty() && ! hidden (*text))
        ++text;

    if (text.isEmpty())
        return name;

    juce::String visible;
    visible.preallocateBytes (name.getNumBytesAsUTF8() + 16);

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

juce::String shown (const juce::File& file)
{
    return shown (file.getFullPathName());
}
} // namespace

juce::String converting (const juce::String& relativePath)
{
    return "> converting " + shown (relativePath) + "\n";
}

juce::String couldNotReadFile (const juce::File& file)
{
    return "ERROR : Could not read file : " + shown (file) + "\n";
}

juce::String couldNotReadFolder (const juce::File& folder)
{
    return "ERROR : Could not read folder : " + shown (folder) + "\n";
}

juce::String notAThorneOnePreset (const juce::File& file)
{
    return "ERROR : Not a valid Thorne 1 preset : " + shown (file) + "\n";
}

juce::String couldNotWriteFile (const juce::File& file)
{
    return "ERROR : Could not write file : " + shown (file) + "\n";
}

juce::String clickSampleSubstituted (const juce::File& lookedUp, const juce::File& substitute)
{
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

juce::String samplePathOutsideClicksFolder (const juce::String& name, const juce::String& recordedAs)
{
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

juce::String destinationNotEmpty()
{
    return "The destination folder is not empty. Please select an empty one!";
}

juce::String destinationUnreadable()
{
    return "The destination folder cannot be read.";
}

namespace
{
juce::String folderMissing (const juce::String& which, const juce::String& choose, const juce::File& folder)
{
    if (folder == juce::File())
        return "Please choose " + choose + ".";

    return folder.exists() ? "The " + which + " is a file, not a folder: " + shown (folder)
                           : "The " + which + " folder does not exist: " + shown (folder);
}
} // namespace

juce::String sourceFolderMissing (const juce::File& folder)
{
    return folderMissing ("source", "the folder of your Thorne 1 presets", folder);
}

juce::String destinationFolderMissing (const juce::File& folder)
{
    return folderMissing ("destination", "an empty folder for your Thorne 2 presets", folder);
}

} // namespace thorne::messages
