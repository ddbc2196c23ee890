#pragma once

#include "files/TextSink.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

namespace thorne
{

/** Writes a Thorne 2 document as the plug-in's files hold it: ASCII only, CR LF line ends, the XML
    declaration and an empty line, two spaces of indent per level, attributes wrapped once a line holds
    more than 60 bytes of them, and everything outside printable ASCII as a character reference. */
void writeThorneTwoText (const juce::XmlElement& root, TextSink& sink);

/** An attribute value written where it stands by a function of its own, for a value too long to be held
    whole (the element holds it empty). The function writes only characters the writer does not escape,
    and returns the bytes it wrote, or nothing when it could not write the whole value. Its length, known
    before it is made, is all a sink that only counts is given. */
struct StreamedValue
{
    const juce::XmlElement* element = nullptr;
    juce::String attribute;
    std::function<std::optional<size_t> (TextSink&)> write;
    size_t length = 0;
};

/** The same with one value streamed; false when that value could not be written whole, and the text
    written is then not the document. */
[[nodiscard]] bool writeThorneTwoText (const juce::XmlElement& root, TextSink& sink,
                                       const StreamedValue& streamed);

/** The text of one attribute value as the writer escapes it. */
std::string escapeAttributeValue (const juce::String& value);

} // namespace thorne
