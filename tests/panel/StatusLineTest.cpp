#include "panel/StatusLine.h"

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
