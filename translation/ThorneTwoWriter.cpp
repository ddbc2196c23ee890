/*
 * Writes an XML element tree as the text of a Thorne 2 preset, piece by piece into a sink.
 * Elements are written recursively, two spaces deeper at each level, and attributes wrap according
 * to the bytes already on their line. Escaping alternates between runs of plain bytes, copied
 * whole, and single characters written as references. The AVX2, SSE2 and bytewise scans for the
 * end of a run must agree on which bytes are plain, or the same preset would give different files
 * on different processors.
 */
#include "translation/ThorneTwoWriter.h"

#include "translation/ProcessorFeatures.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace thorne
{
namespace
{
constexpr const char* lineEnd = "\r\n";
constexpr size_t wrapLength = 60;

// Bytes from 128 up are not plain either, so a character outside ASCII is written as a numeric
// reference and the output is pure ASCII in the values.
constexpr bool writtenAsItself (uint8_t byte) noexcept
{
    // Besides the XML specials, "^" and "`" go out as references: Thorne 2 files hold them that way.
    return byte >= 32 && byte < 127 && byte != '"' && byte != '&' && byte != '<' && byte != '>' &&
           byte != '^' && byte != '`';
}

/** The rule above for every byte, looked up once per byte of a value that may run to megabytes. */
constexpr std::array<bool, 256> makePlainTable()
{
    std::array<bool, 256> plain {};
    for (size_t byte = 0; byte < plain.size(); ++byte)
        plain[byte] = writtenAsItself ((uint8_t) byte);
    return plain;
}

constexpr auto plainBytes = makePlainTable();

bool isWrittenAsItself (uint8_t byte) noexcept
{
    return plainBytes[byte];
}

#if defined(__x86_64__)
/** Like endOfPlainRun below, thirty-two bytes at a time; stops where fewer than that remain. */
__attribute__ ((target ("avx2"))) const uint8_t* endOfPlainBlocks (const uint8_t* text,
                                                                   const uint8_t* end) noexcept
{
    const auto belowSpace = _mm256_set1_epi8 (31), belowDelete = _mm256_set1_epi8 (127);
    const auto quote = _mm256_set1_epi8 ('"'), ampersand = _mm256_set1_epi8 ('&'),
               less = _mm256_set1_epi8 ('<'), greater = _mm256_set1_epi8 ('>'),
               caret = _mm256_set1_epi8 ('^'), backtick = _mm256_set1_epi8 ('`');

    for (; end - text >= 32; text += 32)
    {
        const auto bytes = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (text));
        // AVX2 compares signed bytes for greater-than only, so the upper bound has its operands
        // swapped. Bytes of 128 and above count as negative and fail the lower bound.
        const auto printable = _mm256_and_si256 (_mm256_cmpgt_epi8 (bytes, belowSpace),
                                                 _mm256_cmpgt_epi8 (belowDelete, bytes));
        const auto special = _mm256_or_si256 (
                _mm256_or_si256 (_mm256_cmpeq_epi8 (bytes, quote), _mm256_cmpeq_epi8 (bytes, ampersand)),
                _mm256_or_si256 (
                        _mm256_or_si256 (_mm256_cmpeq_epi8 (bytes, less), _mm256_cmpeq_epi8 (bytes, greater)),
                        _mm256_or_si256 (_mm256_cmpeq_epi8 (bytes, caret),
                                         _mm256_cmpeq_epi8 (bytes, backtick))));

        const auto plain = (uint32_t) _mm256_movemask_epi8 (_mm256_andnot_si256 (special, printable));
        // Bit n stands for byte n, and a clear bit marks a byte that needs a reference. A mask of
        // 0xfffffff7 inverts to 8, whose three trailing zeros say that three plain bytes come
        // first.
        if (plain != 0xffffffffu)
            return text + __builtin_ctz (~plain);
    }

    return text;
}
#endif

/** The end of the run of plain bytes that starts at text; end is where the value ends. An embedded
    sample is megabytes of plain bytes, so they are checked many at a time where the processor can. */
const uint8_t* endOfPlainRun (const uint8_t* text, const uint8_t* end) noexcept
{
#if defined(__x86_64__)
    // This stops at a special byte or with fewer than 32 bytes left. The scans below go on from
    // there in both cases, and at a special byte they return the same position.
    if (processorHasAvx2())
        text = endOfPlainBlocks (text, end);
#endif

#if defined(__SSE2__)
    const auto belowSpace = _mm_set1_epi8 (31), belowDelete = _mm_set1_epi8 (127);
    const auto quote = _mm_set1_epi8 ('"'), ampersand = _mm_set1_epi8 ('&'), less = _mm_set1_epi8 ('<'),
               greater = _mm_set1_epi8 ('>'), caret = _mm_set1_epi8 ('^'), backtick = _mm_set1_epi8 ('`');

    for (; end - text >= 16; text += 16)
    {
        // Signed comparison: bytes of 128 and above are negative, so they fail the first test.
        const auto bytes = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (text));
        const auto printable =
                _mm_and_si128 (_mm_cmpgt_epi8 (bytes, belowSpace), _mm_cmplt_epi8 (bytes, belowDelete));
        const auto special = _mm_or_si128 (
                _mm_or_si128 (_mm_cmpeq_epi8 (bytes, quote), _mm_cmpeq_epi8 (bytes, ampersand)),
                _mm_or_si128 (
                        _mm_or_si128 (_mm_cmpeq_epi8 (bytes, less), _mm_cmpeq_epi8 (bytes, greater)),
                        _mm_or_si128 (_mm_cmpeq_epi8 (bytes, caret), _mm_cmpeq_epi8 (bytes, backtick))));

        const auto plain = (unsigned) _mm_movemask_epi8 (_mm_andnot_si128 (special, printable));
        // The inverted mask also has its upper 16 bits set, but a clear bit among the lower 16 is
        // certain here, so the count stays below 16.
        if (plain != 0xffff)
            return text + __builtin_ctz (~plain);
    }
#endif

    // Finishes the last bytes that do not fill a block, or the whole run where there are no vector
    // instructions.
    while (text != end && isWrittenAsItself (*text))
        ++text;

    return text;
}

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

    // Sixteen bytes are enough for any 32-bit value: ten digits, "&#", ";" and the terminator make
    // 14. A "^" has the code 94 and becomes "&#94;".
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

        // Runs hold only ASCII bytes, so text now stands at the first byte of a character. The
        // whole character is decoded, because its reference needs the code point and not the
        // separate UTF-8 bytes.
        juce::CharPointer_UTF8 character (reinterpret_cast<const char*> (text));
        written += writeCharacterReference (character.getAndAdvance(), sink);
        text = reinterpret_cast<const uint8_t*> (character.getAddress());
    }

    return written;
}

void writeSpaces (size_t count, TextSink& sink)
{
    static const std::string spaces (256, ' ');

    // A count of 600 goes out as 256, 256 and 88.
    while (count > 0)
    {
        const auto piece = std::min (count, spaces.size());
        sink.write (spaces.data(), piece);
        count -= piece;
    }
}

void writeStartTagAttributes (const juce::XmlElement& element, size_t indent, TextSink& sink)
{
    // Room for the indent, "<" and the tag name. Each attribute writes its own leading space, so
    // wrapped names line up under the first one: "point" at indent 2 gives 8 spaces, then that
    // one.
    const auto continuationIndent = indent + (size_t) element.getTagName().length() + 1;
    size_t bytesOnLine = 0;

    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        // Tested before an attribute, so a value is never split, however long. Exactly 60 bytes do
        // not wrap yet: after ten attributes of six bytes the eleventh still joins the line, and
        // the twelfth starts a new one.
        if (bytesOnLine > wrapLength)
        {
            sink.write (lineEnd);
            writeSpaces (continuationIndent, sink);
            bytesOnLine = 0;
        }

        const auto name = element.getAttributeName (i);
        sink.write (" ", 1);
        sink.write (name.toRawUTF8(), name.getNumBytesAsUTF8());
        sink.write ("=\"", 2);
        const auto valueBytes = writeEscaped (element.getAttributeValue (i), sink);
        sink.write ("\"", 1);

        // Counts the value as escaped, so "&" weighs five bytes; the indent and the tag name are
        // left out.
        bytesOnLine += 1 + name.getNumBytesAsUTF8() + 2 + valueBytes + 1;
    }
}

void writeElement (const juce::XmlElement& element, size_t indent, TextSink& sink)
{
    const auto& tagName = element.getTagName();

    writeSpaces (indent, sink);
    sink.write ("<", 1);
    sink.write (tagName.toRawUTF8(), tagName.getNumBytesAsUTF8());
    writeStartTagAttributes (element, indent, sink);

    if (element.getFirstChildElement() == nullptr)
    {
        sink.write ("/>", 2);
        return;
    }

    sink.write (">", 1);

    for (auto* child : element.getChildIterator())
    {
        // The break comes before each child, as an element ends without one; the root's is added
        // by writeThorneTwoText.
        sink.write (lineEnd);
        writeElement (*child, indent + 2, sink);
    }

    sink.write (lineEnd);
    writeSpaces (indent, sink);
    sink.write ("</", 2);
    sink.write (tagName.toRawUTF8(), tagName.getNumBytesAsUTF8());
    sink.write (">", 1);
}
} // namespace

void writeThorneTwoText (const juce::XmlElement& root, TextSink& sink)
{
    sink.write ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n");
    writeElement (root, 0, sink);
    sink.write (lineEnd);
}

std::string escapeAttributeValue (const juce::String& value)
{
    StringSink sink;
    writeEscaped (value, sink);
    // A member is not moved from implicitly on return, so without the move the text would be
    // copied.
    return std::move (sink.text);
}

} // namespace thorne
