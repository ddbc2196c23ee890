/*
 * Splits and folds the pattern once, at construction, then folds each name the same way so the two
 * can be compared code point by code point. A name matches when at least one alternative covers
 * the whole of it; a pattern that leaves no alternatives matches nothing.
 */
#include "files/Wildcard.h"

#include "files/Utf8Text.h"

namespace thorne
{
namespace
{
/** Splits at "," and ";" outside a pair of quotation marks; the quotation marks stay in the text. */
juce::StringArray splitAlternatives (const juce::String& pattern)
{
    juce::StringArray pieces;
    pieces.addTokens (pattern, ",;", "\"'");
    // Trimming comes first so that a piece of spaces alone becomes empty and is dropped too.
    pieces.trim();
    pieces.removeEmptyStrings();
    return pieces;
}

/** Glob match with backtracking to the last "*": linear in practice, never exponential. */
bool globMatches (const std::u32string& pattern, const std::u32string& name)
{
    size_t p = 0, n = 0;
    size_t starAt = std::u32string::npos, resumeAt = 0;

    while (n < name.size())
    {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n]))
        {
            ++p;
            ++n;
        }
        else if (p < pattern.size() && pattern[p] == U'*')
        {
            // The star first stands for no characters; resumeAt marks where its run would end.
            starAt = p++;
            resumeAt = n;
        }
        else if (starAt != std::u32string::npos)
        {
            // Lets the last star take one more character and retries: "*ab" on "aab" fails at the
            // second "a", resumes at index 1 and matches.
            p = starAt + 1;
            n = ++resumeAt;
        }
        else
        {
            return false;
        }
    }

    // Stars left over stand for empty runs, so "kick*" matches "kick".
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;

    return p == pattern.size();
}
} // namespace

Wildcard::Wildcard (const juce::String& pattern)
{
    for (const auto& alternative : splitAlternatives (pattern))
        alternatives.push_back (foldForMatching (alternative));
}

bool Wildcard::matches (const juce::String& name) const
{
    return matchesFolded (foldForMatching (name));
}

bool Wildcard::matchesFolded (const std::u32string& foldedName) const
{
    for (const auto& alternative : alternatives)
        if (globMatches (alternative, foldedName))
            return true;

    return false;
}

} // namespace thorne
