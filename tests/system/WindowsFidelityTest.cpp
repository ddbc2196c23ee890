// The Windows build against this one: the same library converted by both command lines must give the
// same documents. Allowed to differ, and nothing else: the sample's "fullpath", which names it in each
// system's own form (drive and separators, and so the line wrapping of its element), and the last
// digits of the two levels computed with log10f ("subGain", "gainClick0"), which each system's
// library may round differently. The Windows program runs under Wine; THORNE_WINDOWS_CLI names it.

#include "ConverterProcess.h"
#include "PresetBytes.h"
#include "TemporaryFolder.h"
#include "batch/ContentFolders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>

namespace
{
constexpr int presets = 1000;

/** Wine shows the machine's root folder as the drive Z:. */
juce::String asSeenFromWine (const juce::File& file)
{
    return "Z:" + file.getFullPathName().replaceCharacter ('/', '\\');
}

/** Presets of random values, a third of them 0, so that each of the three envelopes takes every
    form; their samples found where named, found by the search, found nowhere, or not named. */
void writeLibrary (const juce::File& source, const juce::File& clicks)
{
    writeTestFile (clicks / "Factory/Kick.wav", std::string (3000, 'k'));
    writeTestFile (clicks / "Moved/Snare.wav", std::string (5000, 's'));
    // A complete POSIX path, too, which Windows also records below "Factory".
    const char* samples[] = { "Kick.wav", "Snare.wav", "Gone.wav", "", "/abs/Snare.wav" };

    std::mt19937 random (2026);
    std::uniform_real_distribution<float> value (0.0f, 1.0f);

    for (int i = 0; i < presets; ++i)
    {
        std::vector<float> values (784);
        for (auto& v : values)
            v = random() % 3 == 0 ? 0.0f : value (random);

        writeTestFile (source / ("Kit" + juce::String (i % 9) + "/Sub" + juce::String (i % 4) + "/Preset " +
                                 juce::String (i) + ".preset"),
                       thorneOnePresetBytes (values, samples[i % 5]));
    }
}

bool isLevel (const juce::String& attribute)
{
    return attribute == "subGain" || attribute == "gainClick0";
}

/** Whether two printed levels differ only in their last digits: by a few units of the last place. */
bool differsInLastDigits (const juce::String& a, const juce::String& b)
{
    const auto decimals = std::max (a.fromFirstOccurrenceOf (".", false, false).length(),
                                    b.fromFirstOccurrenceOf (".", false, false).length());
    const auto lastPlace = std::pow (10.0, -decimals);
    return std::abs (a.getDoubleValue() - b.getDoubleValue()) <= 1000 * lastPlace;
}

/** Compares two documents element by element. Counts the level values that differ, and reports any
    other difference. */
void compareElements (const juce::XmlElement& linux, const juce::XmlElement& windows, const std::string& path,
                      int& levelDifferences)
{
    ASSERT_EQ (linux.getTagName(), windows.getTagName()) << path;
    ASSERT_EQ (linux.getNumAttributes(), windows.getNumAttributes()) << path;

    for (int i = 0; i < linux.getNumAttributes(); ++i)
    {
        const auto name = linux.getAttributeName (i);
        const auto ours = linux.getAttributeValue (i), theirs = windows.getAttributeValue (i);
        ASSERT_EQ (name, windows.getAttributeName (i)) << path;

        if (name == "fullpath")
            EXPECT_EQ (asSeenFromWine (juce::File (ours)), theirs) << path;
        else if (isLevel (name) && ours != theirs)
        {
            EXPECT_TRUE (differsInLastDigits (ours, theirs))
                    << path << ": " << name << " " << ours << " " << theirs;
            ++levelDifferences;
        }
        else
            EXPECT_EQ (ours, theirs) << path << ": " << name;
    }

    ASSERT_EQ (linux.getNumChildElements(), windows.getNumChildElements()) << path;
    for (int i = 0; i < linux.getNumChildElements(); ++i)
        compareElements (*linux.getChildElement (i), *windows.getChildElement (i), path, levelDifferences);
}

/** The document's text without the element naming the sample's location, whose wrapping follows the
    length of that location. */
std::string withoutSampleElement (const std::string& text)
{
    const auto start = text.find ("<clickFile0 fullpath=");
    return start == std::string::npos ? text
                                      : text.substr (0, start) + text.substr (text.find ("/>", start) + 2);
}

/** The Windows text with each level written as the Linux text writes it. */
std::string withLevelsOf (const juce::XmlElement& linux, std::string windowsText)
{
    for (const auto* name : { "subGain", "gainClick0" })
    {
        const auto key = std::string (name) + "=\"";
        const auto start = windowsText.find (key);
        if (start == std::string::npos || ! linux.hasAttribute (name))
            continue;

        const auto valueStart = start + key.size();
        windowsText.replace (valueStart, windowsText.find ('"', valueStart) - valueStart,
                             linux.getStringAttribute (name).toStdString());
    }

    return windowsText;
}
/** A log's lines, sorted, its paths in the form of this system's (Wine's drive Z: is its root). */
juce::StringArray sortedLog (const std::string& out)
{
    auto lines = juce::StringArray::fromLines (out);
    for (auto& line : lines)
        line = line.replace ("Z:\\", "/").replaceCharacter ('\\', '/');
    lines.sort (false);
    return lines;
}
} // namespace

TEST (WindowsFidelity, ConvertsALibraryToTheBytesOfThisBuild)
{
    const auto* windowsConverter = std::getenv ("THORNE_WINDOWS_CLI");
    if (windowsConverter == nullptr)
        GTEST_SKIP() << "THORNE_WINDOWS_CLI names no Windows build to compare with";

    TemporaryFolder temp;
    const auto root = temp / "Halvorn", source = temp / "source";
    const auto linuxOut = temp / "linux", windowsOut = temp / "windows";
    writeLibrary (source, thorne::content::thorne1ClicksDir (root));
    linuxOut.createDirectory();
    windowsOut.createDirectory();

    const auto linuxRun = runConverter (temp.get(), { "--content-root", root.getFullPathName().toStdString(),
                                                      source.getFullPathName().toStdString(),
                                                      linuxOut.getFullPathName().toStdString() });
    const auto windowsRun = ConverterProcess (THORNE_WINE_PATH, temp.get(),
                                              { juce::File (windowsConverter).getFullPathName().toStdString(),
                                                "--content-root", asSeenFromWine (root).toStdString(),
                                                asSeenFromWine (source).toStdString(),
                                                asSeenFromWine (windowsOut).toStdString() })
                                    .wait();

    // Both convert everything; "Gone.wav" is missing in both.
    EXPECT_EQ (linuxRun.status, 1) << linuxRun.err;
    EXPECT_EQ (windowsRun.status, 1) << windowsRun.err;
    EXPECT_EQ (windowsRun.err, linuxRun.err);
    EXPECT_EQ (linuxRun.err,
               "1000 presets converted, 0 failed, 400 samples substituted, 200 samples missing\n");

    // The same items logged, in whatever order each system lists its folders, with paths in each
    // system's own form.
    EXPECT_TRUE (sortedLog (windowsRun.out) == sortedLog (linuxRun.out)) << windowsRun.out;

    const auto linuxTree = treeOf (linuxOut), windowsTree = treeOf (windowsOut);
    ASSERT_EQ (linuxTree.size(), windowsTree.size());

    int documents = 0, levelDifferences = 0, levels = 0;
    for (const auto& [path, linuxText] : linuxTree)
    {
        const auto found = windowsTree.find (path);
        ASSERT_NE (found, windowsTree.end()) << path;

        if (linuxText == "<folder>")
        {
            EXPECT_EQ (found->second, "<folder>") << path;
            continue;
        }

        const auto linux = juce::parseXML (juce::String::fromUTF8 (linuxText.data(), (int) linuxText.size()));
        const auto windows =
                juce::parseXML (juce::String::fromUTF8 (found->second.data(), (int) found->second.size()));
        ASSERT_NE (linux, nullptr) << path;
        ASSERT_NE (windows, nullptr) << path;

        compareElements (*linux, *windows, path, levelDifferences);
        ASSERT_EQ (withoutSampleElement (withLevelsOf (*linux, found->second)),
                   withoutSampleElement (linuxText))
                << path;

        levels += (linux->hasAttribute ("subGain") ? 1 : 0) + (linux->hasAttribute ("gainClick0") ? 1 : 0);
        ++documents;
    }

    EXPECT_EQ (documents, presets);
    std::cout << levelDifferences << " of " << levels << " level values differ in their last digits\n";
    RecordProperty ("levelDifferences", levelDifferences);
    RecordProperty ("levels", levels);

    // Each build continues its own batch as if stopped before it reached "Kit0": both leave the same
    // presets as they were, log the same, and end with the tree of their own whole batch.
    for (const auto& out : { linuxOut, windowsOut })
        ASSERT_TRUE ((out / "Kit0").deleteRecursively());

    const auto linuxContinued = runConverter (
            temp.get(), { "--continue", "--content-root", root.getFullPathName().toStdString(),
                          source.getFullPathName().toStdString(), linuxOut.getFullPathName().toStdString() });
    const auto windowsContinued =
            ConverterProcess (THORNE_WINE_PATH, temp.get(),
                              { juce::File (windowsConverter).getFullPathName().toStdString(), "--continue",
                                "--content-root", asSeenFromWine (root).toStdString(),
                                asSeenFromWine (source).toStdString(),
                                asSeenFromWine (windowsOut).toStdString() })
                    .wait();

    EXPECT_EQ (windowsContinued.status, linuxContinued.status) << windowsContinued.err;
    EXPECT_EQ (windowsContinued.err, linuxContinued.err);
    EXPECT_TRUE (juce::String (linuxContinued.err).endsWith (", 888 already converted\n"))
            << linuxContinued.err;
    EXPECT_TRUE (sortedLog (windowsContinued.out) == sortedLog (linuxContinued.out)) << windowsContinued.out;
    EXPECT_TRUE (treeOf (linuxOut) == linuxTree);
    EXPECT_TRUE (treeOf (windowsOut) == windowsTree);
}
