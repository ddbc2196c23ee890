/*
 * Checks file name matching against a table of patterns, names and expected results. Commas and
 * semicolons outside quotes split a pattern into alternatives, and a name matches when one of them
 * fits the whole name, whatever its case.
 */
#include "files/Wildcard.h"

#include <gtest/gtest.h>

TEST (Wildcard, MatchesAsTheClickSearchDoes)
{
    // Without a leading star an alternative must fit from the first character, so "hard.wav" does
    // not match "very hard.wav". A '?' stands for exactly one character, which "Ht.wav" lacks.
    const struct
    {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        { "*Hit.wav", "Hit.wav", true },
        { "*Hit.wav", "Big Hit.wav", true },
        { "*Hit.wav", "HIT.WAV", true },
        { "*Hit.wav", "Hit.wav.bak", false },
        { "*H?t.wav", "Hot.wav", true },
        { "*H?t.wav", "Ht.wav", false },
        { "*Hit, hard.wav", "Big hit", true }, // alternatives "*Hit" and "hard.wav"
        { "*Hit, hard.wav", "HARD.wav", true },
        { "*Hit, hard.wav", "very hard.wav", false },
        { "*a;b", "b", true },
        { "*\"x,y\"", "1\"x,y\"", true }, // quoted separators stay in the alternative
        { "*\"x,y\"", "x", false },
        { "*a,,  ,b", "b", true },                        // empty alternatives are dropped
        { "*caf\xc3\xa9.wav", "Cafe\xcc\x81.wav", true }, // decomposed name, precomposed pattern
        { "*CAF\xc3\x89.wav", "caf\xc3\xa9.wav", true },  // case beyond ASCII
        { "**a*b*c", "xaxbxcx", false },
        { "**a*b*c", "xaxbxc", true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (thorne::Wildcard (juce::String::fromUTF8 (c.pattern))
                           .matches (juce::String::fromUTF8 (c.name)),
                   c.matches)
                << c.pattern << " against " << c.name;
}
