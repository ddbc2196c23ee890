#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The log's text, held as its lines with the position of each one's first character, so that text
    added at the end costs its own length whatever the log already holds. Positions count characters
    (code points); each line but the last ends with a '\n' that its text leaves out. */
class LogText
{
public:
    /** Adds the text, which may hold several lines or a part of one; returns the first line it changed. */
    int append (const juce::String& text);
    void clear();

    int getTotalNumChars() const { return totalChars; }
    int getNumLines() const { return (int) lines.size(); }
    const juce::String& getLine (int line) const { return lines[(size_t) line]; }
    int getLineStart (int line) const { return lineStarts[(size_t) line]; }

    /** The line's characters, one for each position, for what looks at them one by one. */
    std::vector<juce::juce_wchar> getLineCharacters (int line) const;

    /** Where the line's text ends, before its '\n'. */
    int getLineEnd (int line) const;

    /** The line that holds the position; a line's '\n' belongs to it. */
    int lineAt (int position) const;

    /** The word around the position (letters and digits), or nothing where there is none. */
    juce::Range<int> wordAround (int position) const;

    /** Where the word before the position starts, and where the one after it ends, as Ctrl+Left and
        Ctrl+Right move; at a line's edge they step over its '\n'. */
    int wordStartBefore (int position) const;
    int wordEndAfter (int position) const;

    juce::String getText() const { return getTextInRange ({ 0, totalChars }); }
    juce::String getTextInRange (juce::Range<int> range) const;

private:
    std::vector<juce::String> lines { juce::String() };
    std::vector<int> lineStarts { 0 };
    int totalChars = 0;
};
