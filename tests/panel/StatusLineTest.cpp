#include "panel/StatusLine.h"
#include "PanelTesting.h"
#include "translation/Messages.h"

#include <gtest/gtest.h>

TEST (StatusLine, BreaksOnlyAtSpacesAndAfterSeparators)
{
    // Each case: a text and the width its lines must keep to. A break may come at a space (dropped) or
    // after a separator (kept at the line's end), never inside a name; a name wider than the line has a
    // line of its own.
    const juce::Font font (12.0f);
    const juce::String inside =
            "The destination folder is inside the source folder: /home/musician/ptest/Kicks/newout";
    const juce::String longName = "Not empty: /a/" + juce::String::repeatedString ("n", 80) + "/b";
    const struct
    {
        juce::String text;
        float width;
    } cases[] = {
        { inside, 210.0f },
        { inside, 120.0f },
        { inside, 60.0f },
        { inside, 1000.0f },
        { longName, 150.0f },
        { "1 preset converted, 0 failed, 0 samples substituted, 0 samples missing", 210.0f },
        { "", 100.0f },
    };

    for (const auto& c : cases)
    {
        const auto lines = StatusLine::linesOf (c.text, font, c.width);
        juce::String joined;
        for (int i = 0; i < lines.size(); ++i)
        {
            const auto& line = lines[i];
            const auto rest = c.text.substring (joined.length() + line.length());
            const auto onePiece =
                    ! line.dropLastCharacters (line.endsWith ("/") ? 1 : 0).containsAnyOf (" /");

            EXPECT_TRUE (rest.isEmpty() || rest.startsWith (" ") || line.endsWith ("/"))
                    << line << " at " << c.width;
            EXPECT_TRUE (font.getStringWidthFloat (line) <= c.width || onePiece) << line << " at " << c.width;
            joined << line << (rest.startsWith (" ") ? " " : "");
        }
        EXPECT_EQ (joined, c.text) << c.width;
    }

    EXPECT_EQ (StatusLine::linesOf (inside, font, 1000.0f), juce::StringArray (inside));

    // A path's root stays with its first name: no line is a text and then a lone "/".
    for (float width = 100.0f; width < 300.0f; width += 4.0f)
        for (const auto& line :
             StatusLine::linesOf ("The destination folder is not empty: /tmp/abc", font, width))
            EXPECT_FALSE (line.endsWith (" /")) << line << " at " << width;
    EXPECT_GT (StatusLine::linesOf (inside, font, 120.0f).size(), 3);
}

TEST (StatusLine, ShowsTheLongestSummariesWholeAtTheWindowsFirstSize)
{
    // What the status line says after the longest batches of a library of thousands, with the note of
    // a saved log or a copy before them, as the panel puts them together.
    namespace messages = thorne::messages;
    const auto problems = messages::commandKey ('P');
    const auto offered = [&] (const juce::String& summary)
    { return messages::summaryOfferingProblems (summary, problems); };
    const auto saved =
            messages::logSaved (juce::File ("/home/musician/Music/Thorne conversion log 2027-01-03.txt"));
    const auto converted = messages::summary (30090, 120, 1130, 330, 0);
    const juce::String texts[] = {
        messages::asSentences ({ saved, offered (converted) }),
        messages::asSentences (
                { saved, messages::stopped (15000, 30090) + " " +
                                 offered (messages::summaryOfFullDestination (
                                         messages::summary (12609, 0, 1130, 330, 2391), false)) }),
        messages::asSentences (
                { messages::tooLongForClipboard (123456789, messages::commandKey ('S')),
                  offered (messages::dryRunSummary (converted, 123456789012, 98765432109876, false)) }),
        offered (messages::dryRunSummary (converted, 123456789012, 98765432109, true)),
        messages::asSentences (
                { saved, offered (messages::verifySummary (30090, 120, 3, 1, 2, 120, 1130, 330)) }),
    };

    for (const auto& text : texts)
    {
        MainContentComponent panel;
        auto& status = child<StatusLine> (panel, "status");
        status.setText (text, juce::dontSendNotification);

        const auto area = status.getBorderSize().subtractedFrom (status.getLocalBounds());
        const auto lines = StatusLine::linesOf (text, status.getFont(), (float) area.getWidth());
        EXPECT_LE ((float) lines.size() * std::ceil (status.getFont().getHeight()), area.getHeight()) << text;

        // The room comes from the log below, which keeps at least the half of its height.
        const auto& log = logPane (panel);
        EXPECT_GE (log.getY(), status.getBottom()) << text;
        EXPECT_EQ (log.getBottom(), 390) << text;
        EXPECT_GE (log.getHeight(), 100) << text;
        EXPECT_FALSE (
                status.getBounds().intersects (child<juce::TextButton> (panel, "Convert !").getBounds()));
    }

    // A status that fits beside Convert leaves the log where it was; one that shrinks gives it back.
    MainContentComponent panel;
    auto& status = child<StatusLine> (panel, "status");
    status.setText (texts[0], juce::dontSendNotification);
    status.setText (messages::summary (1, 0, 0, 0, 0), juce::dontSendNotification);
    EXPECT_EQ (logPane (panel).getBounds(), juce::Rectangle<int> (20, 190, 560, 200));
}

TEST (StatusLine, EndsATextCutShortWithOneEllipsis)
{
    // The ellipsis takes a full stop's place, never four dots in a row; a line with no room for it
    // gives up its last words rather than have JUCE cut it with dots of its own.
    const juce::Font font (12.0f);
    const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    const auto wide = font.getStringWidthFloat ("Stopped after 15000 of 30090 presets" + ellipsis) + 1.0f;
    const struct
    {
        const char* line;
        float width;
        const char* cut;
    } cases[] = {
        { "33 samples missing.", 500.0f, "33 samples missing" },
        { "Choose the content folder...", 500.0f, "Choose the content folder" },
        { "0 failed, ", 500.0f, "0 failed," },
        { "/home/a/b", 500.0f, "/home/a/b" },
        { "Stopped after 15000 of 30090 presets.", wide, "Stopped after 15000 of 30090 presets" },
        { "Stopped after 15000 of 30090 presets. 12609", wide, "Stopped after 15000 of 30090 presets" },
        { "1500 presets.", 10.0f, "1500" },
    };

    for (const auto& c : cases)
    {
        const auto cut = StatusLine::cutShort (c.line, font, c.width);
        EXPECT_EQ (cut, c.cut + ellipsis) << c.line;
        EXPECT_TRUE (font.getStringWidthFloat (cut) <= c.width || c.width < 20.0f) << c.line;
    }
}
