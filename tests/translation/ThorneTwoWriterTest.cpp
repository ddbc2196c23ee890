/*
 * Pins down the exact bytes of a written Thorne 2 document, since even line breaks and indents are
 * compared. Most tests build a small XML tree, write it with thorneTwoText and compare the whole
 * text; escaping is also tested alone through escapeAttributeValue, first by a table of spellings
 * and then by position in long values. The last test parses the text again to show that escaping
 * loses nothing.
 */
#include "translation/text/ThorneTwoWriter.h"
#include "PresetFixture.h"
#include "VectorLevels.h"
#include "translation/PresetTranslation.h"
#include "translation/text/NumberForm.h"

#include <gtest/gtest.h>

namespace
{
const char* const declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";
} // namespace

TEST (ThorneTwoWriter, WritesTheFixedSettingsDocumentAsEightLines)
{
    // Shows the wrapping rule at work: the first three attributes take 18 bytes each with their
    // leading space, 54 in all, and the fourth brings the line to 72, past 60, so the break
    // follows it. The element's name is not counted, or its 8 bytes would have forced the break
    // one attribute sooner.
    const auto document = translateValues ({});

    // clang-format off
    EXPECT_EQ (thorneTwoText (*document),
               std::string (declaration)
               + "<thorne2 filter3Bypass=\"1\" filter4Bypass=\"1\" limiterActive=\"1\" filter1Bypass=\"1\"\r\n"
                 "         distAlgo=\"2\" limiterLookahead=\"2\">\r\n"
                 "  <subAmpEnv/>\r\n"
                 "  <subPitchEnv/>\r\n"
                 "  <clickAmpEnv0/>\r\n"
                 "</thorne2>\r\n");
    // clang-format on
}

TEST (ThorneTwoWriter, EscapesByCodePoint)
{
    // A character outside ASCII becomes one decimal reference for its whole code point, not one
    // for each byte: e2 82 ac is U+20AC, written as 8364. The apostrophe stays plain because
    // values are enclosed in double quotes.
    const struct
    {
        const char* utf8;
        const char* written;
    } cases[] = {
        { "plain text 0-9 ~ ' ! ?", "plain text 0-9 ~ ' ! ?" },
        { "a&b", "a&amp;b" },
        { "<tag>", "&lt;tag&gt;" },
        { "say \"hi\"", "say &quot;hi&quot;" },
        { "^`", "&#94;&#96;" },
        { "\t\n\r", "&#9;&#10;&#13;" },
        { "\x01\x1f\x7f", "&#1;&#31;&#127;" },
        { "caf\xc3\xa9", "caf&#233;" },
        { "\xe2\x82\xac", "&#8364;" },
        { "\xf0\x9f\xa5\x81", "&#129345;" },
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (thorne::escapeAttributeValue (juce::String::fromUTF8 (c.utf8)), c.written) << c.written;
}

namespace
{
// Returns void because the ASSERT macros leave the function with a plain return.
void expectEveryCharacterEscapedAtEveryOffset()
{
    // Starts at 1, as a zero would end the string, and runs past 0x80 so that characters of two
    // UTF-8 bytes are covered too.
    for (juce::juce_wchar c = 1; c < 0x300; ++c)
    {
        const auto plain = c >= 32 && c < 127 && juce::String ("\"&<>^`").indexOfChar (c) < 0;
        // The expected escape comes from the function under test, given the character alone, so
        // this loop proves only that position makes no difference. The check for a leading '&'
        // catches a character that is left unescaped in both places.
        std::string expected = plain ? std::string (1, (char) c)
                                     : thorne::escapeAttributeValue (juce::String::charToString (c));
        if (! plain)
        {
            ASSERT_EQ (expected.front(), '&') << c;
        }

        // The offsets lie on and beside multiples of 16, 32 and 64, where a block scan could miss
        // a character; at 15, a two-byte one straddles the boundary. Offset 80 makes it the last
        // of the 81 characters.
        for (int offset : { 0, 1, 7, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65, 80 })
        {
            const auto before = std::string ((size_t) offset, 'a'),
                       after = std::string ((size_t) (80 - offset), 'b');
            const auto value = juce::String (before) + juce::String::charToString (c) + juce::String (after);
            ASSERT_EQ (thorne::escapeAttributeValue (value), before + expected + after)
                    << c << " at " << offset;
        }
    }
}
} // namespace

TEST (ThorneTwoWriter, EscapesEveryCharacterWhereverItStandsInALongValue)
{
    // Long values are scanned many bytes at a time; each character must still be found at every offset
    // of such a block, and at the value's end.
    forEveryVectorLevel (expectEveryCharacterEscapedAtEveryOffset);
}

TEST (ThorneTwoWriter, WrapsAfterTheAttributeThatPassesSixtyBytes)
{
    juce::XmlElement root ("r");
    auto* child = root.createNewChildElement ("clickFile0");
    child->setAttribute ("fullpath", juce::String::repeatedString ("x", 60));
    child->setAttribute ("data", "3.gI1X");

    // Exactly 60 bytes on the line do not yet pass the limit: 6 attributes of 10 bytes, then one more.
    auto* even = root.createNewChildElement ("e");
    for (auto name : { "a", "b", "c", "d", "e", "f", "g" })
        even->setAttribute (name, "12345");

    // The fullpath attribute takes 72 bytes with its space, so data moves to the next line,
    // indented by 14 to stand below it. In the second child, g brings the count to 70, but no
    // break follows the last attribute.
    EXPECT_EQ (thorneTwoText (root),
               std::string (declaration) + "<r>\r\n" + "  <clickFile0 fullpath=\"" + std::string (60, 'x') +
                       "\"\r\n" +
                       "              data=\"3.gI1X\"/>\r\n"
                       "  <e a=\"12345\" b=\"12345\" c=\"12345\" d=\"12345\" e=\"12345\" "
                       "f=\"12345\" g=\"12345\"/>\r\n"
                       "</r>\r\n");
}

TEST (ThorneTwoWriter, CountsEscapedBytesWhenWrapping)
{
    juce::XmlElement root ("r");
    root.setAttribute ("a", juce::String::repeatedString ("&", 12)); // 17 bytes as written, 65 escaped
    root.setAttribute ("b", "1");

    // Had the 17 unescaped bytes been counted, b would have stayed on the first line.
    EXPECT_EQ (thorneTwoText (root), std::string (declaration) + "<r a=\"" +
                                             juce::String::repeatedString ("&amp;", 12).toStdString() +
                                             "\"\r\n   b=\"1\"/>\r\n");
}

TEST (ThorneTwoWriter, IndentsPointsBelowTheirEnvelope)
{
    juce::XmlElement root ("thorne2");
    auto* envelope = root.createNewChildElement ("subPitchEnv");
    auto* point = envelope->createNewChildElement ("point");
    thorne::setNumberAttribute (*point, "x", 0.5);
    thorne::setNumberAttribute (*point, "y", 0.25);
    thorne::setNumberAttribute (*point, "c", 0.0);
    root.createNewChildElement ("clickAmpEnv0");

    EXPECT_EQ (thorneTwoText (root), std::string (declaration) +
                                             "<thorne2>\r\n"
                                             "  <subPitchEnv>\r\n"
                                             "    <point x=\"0.5\" y=\"0.25\" c=\"0\"/>\r\n"
                                             "  </subPitchEnv>\r\n"
                                             "  <clickAmpEnv0/>\r\n"
                                             "</thorne2>\r\n");
}

TEST (ThorneTwoWriter, OutputParsesBackToTheSameValues)
{
    juce::XmlElement root ("thorne2");
    // The tab and line feed matter most here: an XML parser turns them into spaces in an attribute
    // unless they are written as references.
    const auto awkward = juce::String::fromUTF8 ("Hit, \"hard\" & <loud> ^`\t\n\xc3\xa9'");
    root.setAttribute ("clicksFiles", awkward);

    const auto parsed = juce::XmlDocument::parse (juce::String (thorneTwoText (root)));
    ASSERT_NE (parsed, nullptr);
    EXPECT_EQ (parsed->getStringAttribute ("clicksFiles"), awkward);
}
