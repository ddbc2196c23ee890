#include "files/Wildcard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

TEST (Wildcard, MatchesAsTheClickSearchDoes)
{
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

namespace
{
/** Whether one alternative, already folded, matches a folded name: "*" tried at every length. */
bool referenceMatches (const std::u32string& pattern, const std::u32string& name)
{
    if (pattern.empty())
        return name.empty();

    if (pattern[0] == U'*')
        for (size_t skipped = 0; skipped <= name.size(); ++skipped)
            if (referenceMatches (pattern.substr (1), name.substr (skipped)))
                return true;

    return ! name.empty() && (pattern[0] == U'?' || pattern[0] == name[0]) && pattern[0] != U'*' &&
           referenceMatches (pattern.substr (1), name.substr (1));
}
} // namespace

TEST (Wildcard, MatchesAsEachAlternativeOnItsOwnWouldHowManyThereAre)
{
    // Random alternatives of few characters and random names over the same characters, so that
    // alternatives share their beginnings, wildcards meet wildcards and many names match; one wildcard
    // is matched against every name in turn, as a search does, so what it remembers from one name is
    // used for the next; and the same with so little remembered that it starts afresh, mid-name too.
    std::mt19937 random (7);
    const std::u32string characters = U"ab?*";

    for (int round = 0; round < 200; ++round)
    {
        std::vector<std::u32string> alternatives;
        juce::String pattern;

        for (auto count = random() % 40 + 1; count-- > 0;)
        {
            std::u32string alternative;
            for (auto length = random() % 6 + 1; length-- > 0;)
                alternative += characters[random() % characters.size()];
            alternatives.push_back (alternative);
            pattern << (pattern.isEmpty() ? "" : ",")
                    << juce::String (juce::CharPointer_UTF32 ((const juce::juce_wchar*) alternative.c_str()));
        }

        const thorne::Wildcard wildcard (pattern), forgetful (pattern, 400);

        for (int n = 0; n < 50; ++n)
        {
            std::u32string name;
            for (auto length = random() % 8; length-- > 0;)
                name += characters[random() % 2];

            const auto expected =
                    std::any_of (alternatives.begin(), alternatives.end(),
                                 [&name] (const auto& a) { return referenceMatches (a, name); });
            ASSERT_EQ (forgetful.matchesFolded (name), expected) << pattern;
            ASSERT_EQ (wildcard.matchesFolded (name), expected)
                    << pattern << " against "
                    << juce::String (juce::CharPointer_UTF32 ((const juce::juce_wchar*) name.c_str()));
        }
    }
}

TEST (Wildcard, FindsTheOneFittingAlternativeAmongTensOfThousands)
{
    // As a 98 KB sample name holds them: 32,700 alternatives, plain or with wildcards, that fit none of
    // the names, and the last one that fits one.
    const struct
    {
        const char* form; // "%" stands for the alternative's number
        const char* last;
        const char* fitting;
    } cases[] = {
        { "%", "Kick.wav", "KICK.WAV" },
        { "?%", "Kick.wav", "Kick.wav" },
        { "*x%", "*Kick.wav", "Big Kick.wav" },
        { "?*?%", "K?ck.wav", "Kock.wav" },
    };

    for (const auto& c : cases)
    {
        juce::StringArray alternatives;
        for (int i = 0; i < 32'700; ++i)
            alternatives.add (juce::String (c.form).replace ("%", juce::String (i)));
        alternatives.add (c.last);
        const thorne::Wildcard wildcard (alternatives.joinIntoString (","));

        EXPECT_TRUE (wildcard.matches (c.fitting)) << c.form;
        EXPECT_FALSE (wildcard.matches ("Snare.wav")) << c.form;
        EXPECT_FALSE (wildcard.matches ("Kick.wav.bak")) << c.form;
    }
}
