/*
 * Stores the log as lines and translates between positions in the whole text and places within a
 * line. The lines and their starts grow together in append and are reset together in clear, so
 * they stay equal in number, with at least one line. The starts are sorted, which lets lineAt find
 * a line by binary search; the range and word methods build on it, then work on characters within
 * lines.
 */
#include "panel/LogText.h"

#include <algorithm>

namespace
{
bool isWordCharacter (juce::juce_wchar c)
{
    // Every character beyond ASCII counts as part of a word, so accented letters do not split one;
    // nor does a dash outside ASCII.
    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c > 127;
}
} // namespace

int LogText::append (const juce::String& text)
{
    const auto firstChanged = getNumLines() - 1;
    auto pieceStart = text.getCharPointer();
    int pieceLength = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto pieceEnd = p;

        if (p.getAndAdvance() != '\n')
        {
            ++pieceLength;
            continue;
        }

        // The '\n' is left out of the line but takes a position. Adding "ab\ncd" to an empty log
        // stores "ab", puts the next start at 3, then stores "cd" for a total of 5.
        lines.back() += juce::String (pieceStart, pieceEnd);
        totalChars += pieceLength + 1;
        lineStarts.push_back (totalChars);
        lines.emplace_back();
        pieceStart = p;
        pieceLength = 0;
    }

    lines.back() += juce::String (pieceStart);
    totalChars += pieceLength;
    return firstChanged;
}

void LogText::clear()
{
    // One empty line stays, because append extends lines.back().
    lines.assign (1, juce::String());
    lineStarts.assign (1, 0);
    totalChars = 0;
}

std::vector<juce::juce_wchar> LogText::getLineCharacters (int line) const
{
    std::vector<juce::juce_wchar> characters;

    for (auto p = getLine (line).getCharPointer(); ! p.isEmpty();)
        characters.push_back (p.getAndAdvance());

    return characters;
}

int LogText::getLineEnd (int line) const
{
    return line + 1 < getNumLines() ? getLineStart (line + 1) - 1 : totalChars;
}

int LogText::lineAt (int position) const
{
    const auto after = std::upper_bound (lineStarts.begin(), lineStarts.end(), position);
    return std::max (0, (int) (after - lineStarts.begin()) - 1);
}

juce::String LogText::getTextInRange (juce::Range<int> range) const
{
    range = range.getIntersectionWith ({ 0, totalChars });

    if (range.isEmpty())
        return {};

    juce::MemoryOutputStream out;
    // The end is exclusive, so a range that stops at a line's start does not visit that line.
    const auto last = lineAt (range.getEnd() - 1);

    for (auto line = lineAt (range.getStart()); line <= last; ++line)
    {
        const auto start = getLineStart (line), end = getLineEnd (line);
        const auto from = std::max (range.getStart(), start), to = std::min (range.getEnd(), end);

        if (from == start && to == end)
            out << getLine (line);
        else if (from < to)
            out << getLine (line).substring (from - start, to - start);

        // The '\n' sits at the position `end`. For "ab\ncd", the range 1 to 4 gives "b", the '\n'
        // at 2, then "c".
        if (range.contains (end) && line + 1 < getNumLines())
            out << '\n';
    }

    return out.toUTF8();
}

juce::Range<int> LogText::wordAround (int position) const
{
    const auto line = lineAt (position);
    const auto characters = getLineCharacters (line);
    auto from = std::clamp (position - getLineStart (line), 0, (int) characters.size()), to = from;

    // Looking back as well as ahead finds the word even from just after its last character.
    while (from > 0 && isWordCharacter (characters[(size_t) from - 1]))
        --from;

    while (to < (int) characters.size() && isWordCharacter (characters[(size_t) to]))
        ++to;

    return { getLineStart (line) + from, getLineStart (line) + to };
}

int LogText::wordStartBefore (int position) const
{
    const auto line = lineAt (position);
    const auto start = getLineStart (line);

    if (position <= start)
        return std::max (0, position - 1);

    const auto characters = getLineCharacters (line);
    auto index = std::min (position - start, (int) characters.size());

    // Skips what separates the words, then the word itself: in "foo, bar", position 5 goes back to
    // 3, then to 0.
    while (index > 0 && ! isWordCharacter (characters[(size_t) index - 1]))
        --index;

    while (index > 0 && isWordCharacter (characters[(size_t) index - 1]))
        --index;

    return start + index;
}

int LogText::wordEndAfter (int position) const
{
    const auto line = lineAt (position);

    if (position >= getLineEnd (line))
        return std::min (totalChars, position + 1);

    const auto characters = getLineCharacters (line);
    const auto length = (int) characters.size();
    auto index = position - getLineStart (line);

    // The mirror of wordStartBefore: in "foo, bar", position 3 goes on to 5, then to 8. With no
    // word left it stops at the line's end.
    while (index < length && ! isWordCharacter (characters[(size_t) index]))
        ++index;

    while (index < length && isWordCharacter (characters[(size_t) index]))
        ++index;

    return getLineStart (line) + index;
}
