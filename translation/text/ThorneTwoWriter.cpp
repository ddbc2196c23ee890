#include "translation/text/ThorneTwoWriter.h"

#include "translation/text/PlainRun.h"

#include <cstdio>
#include <cstring>

namespace thorne
{
namespace
{
constexpr const char* lineEnd = "\r\n";
constexpr size_t wrapLength = 60;

size_t writeCharacterReference (juce::juce_wchar codePoint, TextSink& sink)
{
    switch (codePoint)
    {
        case '"':
            sink.write ("&quot;", 6);
            return 6;
        case '&':
            sink.write ("&amp;", 5);
            return 5;
        case '<':
            sink.write ("&lt;", 4);
            return 4;
        case '>':
            sink.write ("&gt;", 4);
            return 4;
        default:
            break;
    }

    char reference[16];
    const auto length = (size_t) std::snprintf (reference, sizeof (reference), "&#%u;", (unsigned) codePoint);
    sink.write (reference, length);
    return length;
}

/** Writes the escaped value and returns the number of bytes written. Runs of plain characters go to
    the sink in one piece, so a long embedded sample costs one copy. */
size_t writeEscaped (const juce::String& value, TextSink& sink)
{
    auto* text = reinterpret_cast<const uint8_t*> (value.toRawUTF8());
    const auto* end = text + std::strlen (value.toRawUTF8());
    size_t written = 0;

    while (text < end)
    {
        const auto* runEnd = endOfPlainRun (text, end);

        if (runEnd != text)
        {
            sink.write (reinterpret_cast<const char*> (text), (size_t) (runEnd - text));
            written += (size_t) (runEnd - text);
            text = runEnd;
            continue;
        }

        juce::CharPointer_UTF8 character (reinterpret_cast<const char*> (text));
        written += writeCharacterReference (character.getAndAdvance(), sink);
        text = reinterpret_cast<const uint8_t*> (character.getAddress());
    }

    return written;
}

void writeSpaces (size_t count, TextSink& sink)
{
    static const std::string spaces (256, ' ');

    while (count > 0)
    {
        const auto piece = std::min (count, spaces.size());
        sink.write (spaces.data(), piece);
        count -= piece;
    }
}

/** What a document's writing carries down the tree: the value streamed, if any, and whether it failed. */
struct Streaming
{
    const StreamedValue* value = nullptr;
    bool failed = false;
};

size_t writeValue (const juce::XmlElement& element, int index, TextSink& sink, Streaming& streaming)
{
    const auto* streamed = streaming.value;

    if (streamed == nullptr || streamed->element != &element ||
        element.getAttributeName (index) != streamed->attribute)
        return writeEscaped (element.getAttributeValue (index), sink);

    if (sink.takeLengthOnly (streamed->length))
        return streamed->length;

    const auto written = streamed->write (sink);
    streaming.failed = streaming.failed || ! written;
    return written.value_or (0);
}

void writeStartTagAttributes (const juce::XmlElement& element, size_t indent, TextSink& sink,
                              Streaming& streaming)
{
    const auto continuationIndent = indent + (size_t) element.getTagName().length() + 1;
    size_t bytesOnLine = 0;

    // JUCE counts an element's attributes by walking them: once, not for each of them.
    for (int i = 0, count = element.getNumAttributes(); i < count; ++i)
    {
        if (bytesOnLine > wrapLength)
        {
            sink.write (lineEnd);
            writeSpaces (continuationIndent, sink);
            bytesOnLine = 0;
        }

        const auto& name = element.getAttributeName (i);
        const auto nameBytes = name.getNumBytesAsUTF8();
        sink.write (" ", 1);
        sink.write (name.toRawUTF8(), nameBytes);
        sink.write ("=\"", 2);
        const auto valueBytes = writeValue (element, i, sink, streaming);
        sink.write ("\"", 1);

        bytesOnLine += 1 + nameBytes + 2 + valueBytes + 1;
    }
}

void writeElement (const juce::XmlElement& element, size_t indent, TextSink& sink, Streaming& streaming)
{
    const auto& tagName = element.getTagName();

    writeSpaces (indent, sink);
    sink.write ("<", 1);
    sink.write (tagName.toRawUTF8(), tagName.getNumBytesAsUTF8());
    writeStartTagAttributes (element, indent, sink, streaming);

    if (element.getFirstChildElement() == nullptr)
    {
        sink.write ("/>", 2);
        return;
    }

    sink.write (">", 1);

    for (auto* child : element.getChildIterator())
    {
        sink.write (lineEnd);
        writeElement (*child, indent + 2, sink, streaming);
    }

    sink.write (lineEnd);
    writeSpaces (indent, sink);
    sink.write ("</", 2);
    sink.write (tagName.toRawUTF8(), tagName.getNumBytesAsUTF8());
    sink.write (">", 1);
}

bool writeDocument (const juce::XmlElement& root, TextSink& sink, const StreamedValue* streamed)
{
    Streaming streaming { streamed };
    sink.write ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n");
    writeElement (root, 0, sink, streaming);
    sink.write (lineEnd);
    return ! streaming.failed;
}
} // namespace

void writeThorneTwoText (const juce::XmlElement& root, TextSink& sink)
{
    writeDocument (root, sink, nullptr);
}

bool writeThorneTwoText (const juce::XmlElement& root, TextSink& sink, const StreamedValue& streamed)
{
    return writeDocument (root, sink, &streamed);
}

std::string escapeAttributeValue (const juce::String& value)
{
    StringSink sink;
    writeEscaped (value, sink);
    return std::move (sink.text);
}

} // namespace thorne
