#include "translation/Messages.h"

namespace thorne::messages
{

juce::String converting (const juce::String& relativePath)
{
    return "> converting " + relativePath + "\n";
}

juce::String couldNotReadFile (const juce::File& file)
{
    return "ERROR : Could not read file : " + file.getFullPathName() + "\n";
}

juce::String couldNotReadFolder (const juce::File& folder)
{
    return "ERROR : Could not read folder : " + folder.getFullPathName() + "\n";
}

juce::String notAThorneOnePreset (const juce::File& file)
{
    return "ERROR : Not a valid Thorne 1 preset : " + file.getFullPathName() + "\n";
}

juce::String couldNotWriteFile (const juce::File& file)
{
    return "ERROR : Could not write file : " + file.getFullPathName() + "\n";
}

juce::String clickSampleSubstituted (const juce::File& lookedUp, const juce::File& substitute)
{
    return "Warning : Could not find file : " + lookedUp.getFullPathName() +
           "\n using : " + substitute.getFullPathName() + "\n";
}

juce::String clickSampleNotFound (const juce::File& lookedUp)
{
    return "ERROR : Could not find file : " + lookedUp.getFullPathName() + "\n";
}

juce::String clickSampleTooLarge (const juce::File& sample)
{
    return "ERROR : Click sample too large : " + sample.getFullPathName() + "\n";
}

juce::String samplePathOutsideClicksFolder (const juce::String& name, const juce::String& recordedAs)
{
    return "Warning : Sample path outside the clicks folder : " + name + "\n recorded as : " + recordedAs +
           "\n";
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

} // namespace thorne::messages
