// Comparing what stands at a place below the destination with what would be written there.

#include "SpecialFiles.h"
#include "TreeContent.h"
#include "files/DestinationTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#if ! JUCE_WINDOWS
#include <unistd.h>
#endif

namespace
{
// Longer than the pieces the file is read in, so that a difference can fall in any of them.
const std::string document = []
{
    std::string text;
    for (int i = 0; text.size() < 150000; ++i)
        text += "<point x=\"" + std::to_string (i) + "\"/>\n";
    return text;
}();

// Handed over as the writer does: many small pieces, and one larger than a read.
const thorne::ContentWriter content = [] (thorne::TextSink& sink)
{
    sink.write (document.data(), 7);
    sink.write (document.data() + 7, 70000);
    for (size_t at = 70007; at < document.size(); at += 13)
        sink.write (document.data() + at, std::min<size_t> (13, document.size() - at));
};

std::string withByte (std::string text, size_t at, char byte)
{
    text[at] = byte;
    return text;
}
} // namespace

TEST (ComparedFile, ComparesWhatStandsAtAPlaceByteForByteAndChangesNothing)
{
    TemporaryFolder temp;
    const auto destination = temp / "destination";
    const auto place = destination / "Sub/A.preset";
    const auto relativePath = native ("Sub/A.preset");

    const struct
    {
        const char* name;
        std::function<void()> put;
        thorne::FileMatch expected;
    } cases[] = {
        { "the same bytes", [&] { writeTestFile (place, document); }, thorne::FileMatch::same },
        { "a byte changed in a later piece", [&] { writeTestFile (place, withByte (document, 100000, '#')); },
          thorne::FileMatch::differs },
        { "the last byte changed",
          [&] { writeTestFile (place, withByte (document, document.size() - 1, ' ')); },
          thorne::FileMatch::differs },
        { "cut short by a byte", [&] { writeTestFile (place, document.substr (0, document.size() - 1)); },
          thorne::FileMatch::differs },
        { "cut short at a piece's end", [&] { writeTestFile (place, document.substr (0, 1 << 16)); },
          thorne::FileMatch::differs },
        { "a byte more", [&] { writeTestFile (place, document + "\n"); }, thorne::FileMatch::differs },
        { "empty", [&] { writeTestFile (place, ""); }, thorne::FileMatch::differs },
        { "nothing", [&] { (destination / "Sub").createDirectory(); }, thorne::FileMatch::missing },
        { "no folder on the way", [] {}, thorne::FileMatch::missing },
        { "a file in the folder's place", [&] { writeTestFile (destination / "Sub", document); },
          thorne::FileMatch::missing },
        { "a folder", [&] { place.createDirectory(); }, thorne::FileMatch::notAFile },
#if ! JUCE_WINDOWS
        { "a link to the same bytes",
          [&]
          {
              writeTestFile (temp / "elsewhere", document);
              (destination / "Sub").createDirectory();
              ASSERT_TRUE ((temp / "elsewhere").createSymbolicLink (place, false));
          },
          thorne::FileMatch::notAFile },
        { "a pipe with no writer",
          [&]
          {
              (destination / "Sub").createDirectory();
              ASSERT_TRUE (makePipe (place));
          },
          thorne::FileMatch::notAFile },
        { "a socket",
          [&]
          {
              (destination / "Sub").createDirectory();
              ASSERT_TRUE (makeSocket (place));
          },
          thorne::FileMatch::notAFile },
#endif
    };

    // A time no reading of today's gives, kept by whatever stands there (the access time too, where the
    // system keeps it).
    const juce::Time marked (2001, 0, 1, 0, 0);

    for (const auto& c : cases)
    {
        std::filesystem::remove_all (destination.getFullPathName().toStdString());
        destination.createDirectory();
        c.put();

        // (A pipe counts as a file to juce::File, and reading it would wait for a writer.)
        const auto regular = c.expected != thorne::FileMatch::notAFile && place.existsAsFile();
        const auto before = regular ? contentOf (place) : std::string();
        if (regular)
        {
            ASSERT_TRUE (place.setLastModificationTime (marked));
            ASSERT_TRUE (place.setLastAccessTime (marked));
        }

        thorne::DestinationTree tree (destination);
        const auto compared = tree.compareFile (relativePath, content, false);

        EXPECT_TRUE (compared.outcome) << c.name;
        EXPECT_EQ (compared.match, c.expected) << c.name;

        // The times first: reading the file here sets its access time.
        if (regular)
        {
            EXPECT_EQ (place.getLastModificationTime(), marked) << c.name;
#if ! JUCE_WINDOWS
            // (Windows leaves access times alone by default; under Wine, Linux's reading sets them.)
            EXPECT_EQ (place.getLastAccessTime(), marked) << c.name;
#endif
            EXPECT_EQ (contentOf (place), before) << c.name;
        }
    }

    // A content that cannot be made whole proves nothing: it fails, as it would leave no file.
    std::filesystem::remove_all (destination.getFullPathName().toStdString());
    writeTestFile (place, document);
    thorne::DestinationTree tree (destination);
    const auto abandoned = tree.compareFile (
            relativePath,
            [] (thorne::TextSink& sink)
            {
                sink.write (document.data(), 10);
                sink.abandon();
            },
            false);
    EXPECT_FALSE (abandoned.outcome);
    EXPECT_EQ (contentOf (place), document);
}
