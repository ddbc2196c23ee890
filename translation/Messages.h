#pragma once

#include <juce_core/juce_core.h>

/** Every text the conversion shows its user, each made by one function: the log lines (each ends with a
    line feed but "done.") and the texts of the message box that refuses a press of Convert. The
    table of log lines in docs/CONVERTING.md lists the same texts. */
namespace thorne::messages
{

/** The batch reached this preset, or folder named like one; the path is relative to the source. */
juce::String converting (const juce::String& relativePath);

/** A preset file that could not be opened or read, or a click sample found but unreadable. */
juce::String couldNotReadFile (const juce::File& file);

/** A folder of the source whose listing could not be opened or read: nothing below it was converted. */
juce::String couldNotReadFolder (const juce::File& folder);

juce::String notAThorneOnePreset (const juce::File& file);

/** A target that could not be written, or the destination when its final sync failed. */
juce::String couldNotWriteFile (const juce::File& file);

/** The click sample was not at its looked-up path; the substitute found by the search is embedded. */
juce::String clickSampleSubstituted (const juce::File& lookedUp, const juce::File& substitute);

juce::String clickSampleNotFound (const juce::File& lookedUp);

juce::String clickSampleTooLarge (const juce::File& sample);

/** A click-sample name whose steps would climb out of the Thorne 2 clicks folder, and the relative
    sample path recorded in its place. */
juce::String samplePathOutsideClicksFolder (const juce::String& name, const juce::String& recordedAs);

/** The batch's last line. */
juce::String done();

/** The message box's title, and its texts for a destination that is not empty or cannot be listed. */
juce::String errorTitle();
juce::String destinationNotEmpty();
juce::String destinationUnreadable();

/** The message box's texts for a picker that names no existing folder (nothing, when it is empty). */
juce::String sourceFolderMissing (const juce::File& folder);
juce::String destinationFolderMissing (const juce::File& folder);

/** The batch's last line when memory could not be had outside one preset's conversion. */
juce::String outOfMemory();

} // namespace thorne::messages
