#pragma once

#include <juce_core/juce_core.h>

namespace thorne
{

/** Writes the Thorne 2 document to the target. The text goes to a temporary file beside the target
    ("<name>_temp<hex><extension>"), which is moved over the target with one rename once it is complete
    and closed, so the target never exists half-written. Returns false, leaving no temporary file and
    the target as it was, when any step fails. The target's folder must exist. */
bool writeDocumentFile (const juce::XmlElement& root, const juce::File& target);

} // namespace thorne
