#pragma once

#include "files/TextSink.h"

#include <juce_core/juce_core.h>

namespace thorne
{

/** Writes a Thorne 2 document as the plug-in's files hold it: ASCII only, CR LF line ends, the XML
    declaration and an empty line, two spaces of indent per level, attributes wrapped once a line holds
    more than 60 bytes of them, and everything outside printable ASCII as a character reference. */
void writeThorneTwoText (const juce::XmlElement& root, TextSink& sink);

/** The text of one attribute value as the writer escapes it. */
std::string escapeAttributeValue (const juce::String& value);

} // namespace thorne
