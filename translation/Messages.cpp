#include "translation/Messages.h"

namespace thorne::messages
{
namespace
{
/** The name as a log line shows it: a control character (below 32, and 127) as \x and two hexadecimal
    digits, so that a name holding a line feed cannot start a line of its own ("ERROR : ...", "done.")
    and a tab or an escape sequence cannot reach a terminal; every other character as it is. */
juce::String shown (const juce::String& name)
{
    const auto isControl = [] (juce::juce_wchar c) { return c < 32 || c == 127; };
    auto text = name.getCharPointer();

    while (! text.isEmpty() && ! isControl (*text))
        ++text;

    if (text.isEmpty())
        return name;

    juce::String visible;
    visible.preallocateBytes (name.getNumBytesAsUTF8() + 16);

    for (auto c = name.getCharPointer(); ! c.isEmpty(); ++c)
    {
        if (isControl (*c))
            visible << "\\x" << juce::String::toHexString ((int) *c).paddedLeft ('0', 2).toUpperCase();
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

juce::String outOfMemory()
{
    return "ERROR : Not enough memory to go on, the batch stopped\n";
}

} // namespace thorne::messages
