#include "panel/StatusLine.h"

namespace
{
bool endsAPiece (juce::juce_wchar c)
{
    return c == ' ' || c == '/' || c == juce::File::getSeparatorChar();
}

/** The text in pieces that a line may end after: each up to and with a space or a separator. A
    separator that opens a piece (the root of a path after a space) stays with the name after it, so
    that no line ends with a path's first "/" alone. */
juce::StringArray piecesOf (const juce::String& text)
{
    juce::StringArray pieces;
    auto start = text.getCharPointer();

    for (auto c = start; ! c.isEmpty();)
    {
        const auto opensThePiece = c == start;
        const auto character = c.getAndAdvance();

        if ((endsAPiece (character) && ! (opensThePiece && character != ' ')) || c.isEmpty())
        {
            pieces.add (juce::String (start, c));
            start = c;
        }
    }

    return pieces;
}
} // namespace

StatusLine::StatusLine (const juce::String& name)
    : juce::Label (name, {})
{
}

juce::StringArray StatusLine::linesOf (const juce::String& text, const juce::Font& font, float width)
{
    juce::StringArray lines;
    juce::String line;

    for (const auto& piece : piecesOf (text))
    {
        if (line.isNotEmpty() && font.getStringWidthFloat ((line + piece).trimEnd()) > width)
        {
            lines.add (line.trimEnd());
            line.clear();
        }

        line << piece;
    }

    if (line.isNotEmpty())
        lines.add (line.trimEnd());

    return lines;
}

void StatusLine::paint (juce::Graphics& g)
{
    const auto textFont = getFont();
    const auto area = getBorderSize().subtractedFrom (getLocalBounds());
    const auto lines = linesOf (getText(), textFont, (float) area.getWidth());
    const auto lineHeight = (int) std::ceil (textFont.getHeight());
    const auto shown = std::min (lines.size(), std::max (1, area.getHeight() / lineHeight));
    auto y = area.getY() + (area.getHeight() - shown * lineHeight) / 2;

    g.setColour (findColour (juce::Label::textColourId));
    g.setFont (textFont);

    // A text of more lines than fit ends with an ellipsis; the tooltip holds it whole.
    for (int i = 0; i < shown; ++i, y += lineHeight)
    {
        const auto cut = i == shown - 1 && shown < lines.size();
        g.drawText (lines[i] +
                            (cut ? juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6")) : juce::String()),
                    area.getX(), y, area.getWidth(), lineHeight, juce::Justification::centredLeft, true);
    }
}
