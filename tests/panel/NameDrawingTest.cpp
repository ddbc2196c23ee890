#include "panel/LogPane.h"
#include "panel/PanelLook.h"
#include "panel/StatusLine.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
/** Names of presets in the scripts and symbols that a library's names hold; no character of one looks
    like another's (as a Greek capital omicron looks like an O). */
const char* const names[] = {
    "\xe3\x83\x89\xe3\x83\xa9\xe3\x83\xa0\xe5\xa4\xaa\xe9\xbc\x93",             // ドラム太鼓
    "\xe9\xbc\x93\xe7\xbb\x84\xe7\x88\xb5\xe5\xa3\xab",                         // 鼓组爵士
    "\xf0\x9f\xa5\x81\xf0\x9f\x8e\xb9\xf0\x9f\x94\xa5",                         // 🥁🎹🔥
    "\xce\xb4\xce\xb1\xcf\x87\xcf\x84\xcf\x85\xce\xbb\xce\xb9\xce\xbd\xcf\x8c", // δαχτυλινό
    "Cr\xc3\xa8me Br\xc3\xbbl\xc3\xa9"
    "e \xc3\x85\xc3\xb1\xc3\xb6", // Crème Brûlée Åñö
};

/** What the component draws, cut to the pixels that differ from its background: empty when nothing
    is drawn. */
juce::Image inkOf (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    {
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
    }

    const auto background = image.getPixelAt (0, 0);
    juce::Rectangle<int> ink;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != background)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });

    return ink.isEmpty() ? juce::Image() : image.getClippedImage (ink).createCopy();
}

juce::String pixelsOf (const juce::Image& image)
{
    juce::String pixels;
    pixels << image.getWidth() << "x" << image.getHeight() << ":";

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            pixels << juce::String::toHexString ((int) image.getPixelAt (x, y).getARGB()) << " ";

    return pixels;
}

/** Draws each character of the names alone with the drawing given, and expects every one to draw
    something, and no two to draw the same pixels: a face that lacks a character draws it as a box, the
    same box for every one, or as nothing. */
void expectEachCharacterDrawnAsItself (const std::function<juce::Image (const juce::String&)>& draw)
{
    std::map<juce::String, juce::String> drawnBy; // pixels -> the character that drew them

    for (const auto* name : names)
    {
        const auto text = juce::String (juce::CharPointer_UTF8 (name));

        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            const auto character = juce::String::charToString (p.getAndAdvance());

            if (character == " ")
                continue;

            const auto ink = draw (character);
            ASSERT_TRUE (ink.isValid()) << character << " of " << text << " draws nothing";
            const auto [place, isNew] = drawnBy.emplace (pixelsOf (ink), character);
            EXPECT_TRUE (isNew || place->second == character)
                    << character << " of " << text << " draws as " << place->second << " does";
        }
    }
}
} // namespace

TEST (NameDrawing, TheLogDrawsEveryCharacterOfANameAsItsOwnGlyph)
{
    LogPane pane;
    pane.setBounds (0, 0, 120, 40);

    expectEachCharacterDrawnAsItself (
            [&] (const juce::String& character)
            {
                pane.setText (character);
                return inkOf (pane);
            });

    // A whole line as the batch logs it: each name drawn as wide as its characters, none lost.
    for (const auto* name : names)
    {
        const auto line = "> converting Kits/" + juce::String (juce::CharPointer_UTF8 (name)) + ".preset";
        pane.setBounds (0, 0, 600, 40);
        pane.setText (line);
        pane.setText ("> converting Kits/.preset");
        const auto without = inkOf (pane).getWidth();
        pane.setText (line);
        EXPECT_GT (inkOf (pane).getWidth(), without + 10) << line;
    }
}

TEST (NameDrawing, TheBoxesAndTheStatusLineDrawEveryCharacterOfANameAsItsOwnGlyph)
{
    // The panel's look is the default one while its window is open: every font comes from it.
    PanelLook look;
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
    juce::Typeface::clearTypefaceCache();

    StatusLine status ("status");
    status.setBounds (0, 0, 120, 30);
    juce::TextEditor box;
    box.setBounds (0, 0, 120, 30);
    box.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);

    expectEachCharacterDrawnAsItself (
            [&] (const juce::String& character)
            {
                status.setText (character, juce::dontSendNotification);
                return inkOf (status);
            });
    expectEachCharacterDrawnAsItself (
            [&] (const juce::String& character)
            {
                box.setText (character, false);
                return inkOf (box);
            });

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}
