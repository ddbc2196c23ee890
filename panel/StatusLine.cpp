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

juce::String StatusLine::cutShort (const juce::String& line, const juce::Font& font, float width)
{
    // A line too wide for the ellipsis gives up its last words, so that JUCE draws no dots of its own.
    for (auto kept = line.trimEnd();; kept = kept.upToLastOccurrenceOf (" ", false, false).trimEnd())
    {
        const auto shortened = kept.trimCharactersAtEnd (".").trimEnd() +
                               juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));

        if (font.getStringWidthFloat (shortened) <= width || ! kept.containsChar (' '))
            return shortened;
    }
}

int StatusLine::heightFor (int width) const
{
    const auto lines = linesOf (getText(), getFont(), (float) (width - getBorderSize().getLeftAndRight()));
    return lines.size() * lineHeight() + getBorderSize().getTopAndBottom();
}

int StatusLine::lineHeight() const
{
    return (int) std::ceil (getFont().getHeight());
}

void StatusLine::textWasChanged()
{
    if (onTextChanged)
        onTextChanged();
}

void StatusLine::paint (juce::Graphics& g)
{
    const auto textFont = getFont();
    const auto area = getBorderSize().subtractedFrom (getLocalBounds());
    const auto lines = linesOf (getText(), textFont, (float) area.getWidth());
    const auto lineHeight = this->lineHeight();
    const auto shown = std::min (lines.size(), std::max (1, area.getHeight() / lineHeight));
    auto y = area.getY() + (area.getHeight() - shown * lineHeight) / 2;

    g.setColour (findColour (juce::Label::textColourId));
    g.setFont (textFont);

    // A text of more lines than fit ends with an ellipsis; the tooltip holds it whole.
    for (int i = 0; i < shown; ++i, y += lineHeight)
    {
        const auto cut = i == shown - 1 && shown < lines.size();
        g.drawText (cut ? cutShort (lines[i], textFont, (float) area.getWidth()) : lines[i], area.getX(), y,
                    area.getWidth(), lineHeight, juce::Justification::centredLeft, true);
    }
}
