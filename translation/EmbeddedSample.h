#pragma once

#include "files/FileBytes.h"

#include <juce_core/juce_core.h>

namespace thorne
{

/** Reads a click sample straight into the text that embeds it (MemoryBlock Base64), a piece at a time,
    so that embedding a sample takes about a third more memory than its size rather than more than twice
    it. Reads up to the length the file had when opened; a file that shrinks meanwhile gives what was
    there. A sample whose size the text's 32-bit count cannot hold is too large; one whose text cannot
    be allocated is unreadable, like one that fails to read. */
FileReadResult readEmbeddedSample (const juce::File& sample, juce::String& text);

/** The same from a sample already open, read from where the reader stands. */
FileReadResult readEmbeddedSample (FileReader& reader, juce::String& text);

} // namespace thorne
