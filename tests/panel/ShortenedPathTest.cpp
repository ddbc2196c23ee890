/*
 * Checks how a path too long for its place is shortened, first as a plain function and then as the
 * panel draws it. The first test measures a sample text to get a width and compares the shortened
 * path with the one expected for it. The second gives a panel two long paths and asks its look
 * what it draws in the destination box and the content folder line. Shortening must stay a matter
 * of drawing: text, tooltips, current file and editor all keep the whole path.
 */
#include "panel/ShortenedPath.h"
#include "PanelTesting.h"

#include <gtest/gtest.h>

TEST (ShortenedPath, DropsWholeFoldersFromTheMiddleKeepingTheLastOnes)
{
    // Each case: a path, the text the width is measured on (its width and a little), and what is drawn.
    const juce::Font font (13.0f);
    // Built through CharPointer_UTF8 because juce::String takes a plain char literal as ASCII.
    const juce::String e (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    const juce::String library = "/home/musician/Music/Thorne libraries/Kicks/Thorne2/presets";
    const struct
    {
        // The room only sets a width and need not equal the result. Room for "p" still expects the
        // last folder after the mark, and a path of one long folder comes back whole although it
        // is far wider than "/long".
        juce::String path, room, shown;
    } cases[] = {
        { library, library, library },
        { library, "/home/" + e + "/Kicks/Thorne2/presets", "/home/" + e + "/Kicks/Thorne2/presets" },
        { library, "/home/" + e + "/Thorne2/presets ", "/home/" + e + "/Thorne2/presets" },
        { library, "/home/" + e + "/presets", "/home/" + e + "/presets" },
        { library, e + "/presets", e + "/presets" },
        { library, "p", e + "/presets" },
        { library + "/", "/home/" + e + "/presets/", "/home/" + e + "/presets/" },
        { "/home/a//b/c", "/home/" + e + "/c", "/home/" + e + "/c" },
        { "Content folder: /Library/Application Support/Halvorn", "Content folder: /" + e + "/Halvorn",
          "Content folder: /" + e + "/Halvorn" },
        { "/" + juce::String::repeatedString ("long name ", 20), "/long",
          "/" + juce::String::repeatedString ("long name ", 20) },
#if JUCE_WINDOWS
        { "C:\\Users\\musician\\Music\\Thorne2\\presets", "C:\\Users\\" + e + "\\presets",
          "C:\\Users\\" + e + "\\presets" },
        { "\\\\studio\\share\\Thorne\\Kicks\\presets", e + "\\Kicks\\presets", e + "\\Kicks\\presets" },
#endif
    };

    for (const auto& c : cases)
    {
        // The extra half pixel keeps a text that fits exactly from being refused through rounding.
        const auto width = font.getStringWidthFloat (c.room) + 0.5f;
        const auto shown = shortenedPath (c.path, font, width);
        EXPECT_EQ (shown, c.shown) << c.path << " in " << c.room;
        // The mark stands for whole folders, so it never touches a dot.
        EXPECT_FALSE (shown.contains ("." + e) || shown.contains (e + ".")) << shown;
    }
}

TEST (ShortenedPath, IsDrawnInTheBoxesAndTheContentFolderLineWhichKeepTheWholePath)
{
    TemporaryFolder temp;
    const auto deep = temp / "Music/Thorne libraries/Drums of many kinds/Kicks/Thorne2/presets";
    const auto content = temp / "a content folder with a long name/Application Support/Halvorn";
    MainContentComponent panel (content);
    auto& look = dynamic_cast<PanelLook&> (panel.getLookAndFeel());
    auto& picker = child<juce::FilenameComponent> (panel, "fileChooser2");
    choose (panel, "fileChooser2", deep);
    deliverNotifications();

    // The box's text is a label inside the combo box inside the picker, two levels down, where
    // child() does not look.
    juce::Label* boxText = nullptr;
    for (auto* c : picker.getChildren())
        if (auto* combo = dynamic_cast<juce::ComboBox*> (c))
            for (auto* inCombo : combo->getChildren())
                if (auto* text = dynamic_cast<juce::Label*> (inCombo))
                    boxText = text;
    ASSERT_NE (boxText, nullptr);

    // Drawn shortened, ending in its last folders; the box, its tooltip and the line's keep it whole.
    auto& line = child<juce::Label> (panel, "contentFolder");
    for (auto [label, whole] : { std::pair (boxText, deep.getFullPathName()),
                                 std::pair (&line, "Content folder: " + content.getFullPathName()) })
    {
        // The label's own text stays whole, so what is drawn has to be asked of the look.
        const auto drawn = look.textDrawnIn (*label);
        EXPECT_EQ (label->getText(), whole);
        EXPECT_NE (drawn, whole);
        // The separator is included in the ending, so "/presets" must survive as a complete folder
        // name and not as the tail of a cut one.
        EXPECT_TRUE (
                drawn.endsWith (whole.fromLastOccurrenceOf (juce::File::getSeparatorString(), true, false)))
                << drawn;
        // The room is the label's width less its border.
        EXPECT_LE (label->getFont().getStringWidthFloat (drawn),
                   (float) label->getBorderSize().subtractedFrom (label->getLocalBounds()).getWidth())
                << drawn;
    }
    EXPECT_EQ (picker.getCurrentFileText(), deep.getFullPathName());
    EXPECT_EQ (boxText->getTooltip(), deep.getFullPathName());
    EXPECT_EQ (line.getTooltip(), content.getFullPathName());

    // With the keyboard in the box, it is drawn and edited whole.
    dynamic_cast<FolderPicker&> (picker).startTyping();
    // The editor exists only while the label is being edited, so it is checked before its text is
    // read.
    ASSERT_NE (boxText->getCurrentTextEditor(), nullptr);
    EXPECT_EQ (boxText->getCurrentTextEditor()->getText(), deep.getFullPathName());
}
