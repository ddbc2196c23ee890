#pragma once

#include <juce_core/juce_core.h>

/** Every text the conversion shows its user, each made by one function: the log lines (each ends with a
    line feed but "done.") and the text of the message box for a destination that is not empty. The
    README's table of log lines lists the same texts. */
namespace thorne::messages
{

/** The batch reached this preset, or folder named like one; the path is relative to the source. */
juce::String converting (const juce::String& relativePath);

/** A preset file that could not be opened or read, or a click sample found but unreadable. */
juce::String couldNotReadFile (const juce::File& file);

juce::String notAThorneOnePreset (const juce::File& file);

/** A target that could not be written, or the destination when its final sync failed. */
juce::String couldNotWriteFile (const juce::File& file);

/** The click sample was not at its looked-up path; the substitute found by the search is embedded. */
juce::String clickSampleSubstituted (const juce::File& lookedUp, const juce::File& substitute);

juce::String clickSampleNotFound (const juce::File& lookedUp);

juce::String clickSampleTooLarge (const juce::File& sample);

/** The batch's last line. */
juce::String done();

/** The message box's title and text for a destination that is not empty. */
juce::String errorTitle();
juce::String destinationNotEmpty();

} // namespace thorne::messages
