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

// Four characters get their named form; the rest become decimal, so "^" gives "&#94;" and U+00E9
// gives "&#233;". The returned length feeds the line wrapping.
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

    // The largest 32-bit value makes 13 characters plus the terminator, so 16 are enough.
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

        // The byte at text is not plain here, so a whole UTF-8 character is decoded and a
        // multi-byte one makes a single reference. For "a<" the loop writes "a" and then "&lt;",
        // and returns 5.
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

/** Writes the attribute's value, streamed when it is the value streamed (if any), and returns the number of
    bytes written; nothing when the value streamed could not be written whole. */
std::optional<size_t> writeValue (const juce::XmlElement& element, int index, TextSink& sink,
                                  const StreamedValue* streamed)
{
    if (streamed == nullptr || streamed->element != &element ||
        element.getAttributeName (index) != streamed->attribute)
        return writeEscaped (element.getAttributeValue (index), sink);

    if (sink.takeLengthOnly (streamed->length))
        return streamed->length;

    return streamed->write (sink);
}

/** Writes the element's attributes; false when the value streamed among them could not be written whole
    (the rest is written all the same, for a caller that abandons the text). */
bool writeStartTagAttributes (const juce::XmlElement& element, size_t indent, TextSink& sink,
                              const StreamedValue* streamed)
{
    bool whole = true;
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
        const auto valueBytes = writeValue (element, i, sink, streamed);
        sink.write ("\"", 1);
        whole = whole && valueBytes;

        bytesOnLine += 1 + nameBytes + 2 + valueBytes.value_or (0) + 1;
    }

    return whole;
}

/** Writes the element and its children; false when the value streamed could not be written whole. */
bool writeElement (const juce::XmlElement& element, size_t indent, TextSink& sink,
                   const StreamedValue* streamed)
{
    const auto& tagName = element.getTagName();

    writeSpaces (indent, sink);
    sink.write ("<", 1);
    sink.write (tagName.toRawUTF8(), tagName.getNumBytesAsUTF8());
    auto whole = writeStartTagAttributes (element, indent, sink, streamed);

    if (element.getFirstChildElement() == nullptr)
    {
        sink.write ("/>", 2);
        return whole;
    }

    sink.write (">", 1);

    for (auto* child : element.getChildIterator())
    {
        sink.write (lineEnd);
        whole = writeElement (*child, indent + 2, sink, streamed) && whole;
    }

    sink.write (lineEnd);
    writeSpaces (indent, sink);
    sink.write ("</", 2);
    sink.write (tagName.toRawUTF8(), tagName.getNumBytesAsUTF8());
    sink.write (">", 1);
    return whole;
}

bool writeDocument (const juce::XmlElement& root, TextSink& sink, const StreamedValue* streamed)
{
    sink.write ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n");
    const auto whole = writeElement (root, 0, sink, streamed);
    sink.write (lineEnd);
    return whole;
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
    // The move is needed because returning a member of a local would otherwise copy it.
    return std::move (sink.text);
}

} // namespace thorne
