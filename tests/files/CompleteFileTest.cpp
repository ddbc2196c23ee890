#include "files/CompleteFile.h"
#include "SystemReasons.h"
#include "TemporaryFolder.h"

#if ! JUCE_WINDOWS
#include "ScopedMount.h"
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
/** The names in the folder; hidden ones (a temporary file's) only when asked. */
std::vector<juce::String> namesIn (const juce::File& folder, bool withHidden = true)
{
    const auto what = juce::File::findFilesAndDirectories | (withHidden ? 0 : juce::File::ignoreHiddenFiles);
    std::vector<juce::String> names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", what))
        names.push_back (entry.getFile().getFileName());
    return names;
}

thorne::Outcome write (const juce::File& folder, const std::string& name, const std::string& content,
                       size_t longestName = 255)
{
    const thorne::platform::ScopedHandle opened (thorne::platform::openFolder (folder));
    return thorne::writeCompleteFile (
            opened.get(), name, [&] (thorne::TextSink& sink) { sink.write (content.data(), content.size()); },
            longestName);
}
} // namespace

TEST (CompleteFile, PlacesTheWholeContentAndNeverReplacesWhatStands)
{
    TemporaryFolder temp;
    writeTestFile (temp / "Mine.preset", "the user's own");
    (temp / "Folder.preset").createDirectory();
    const std::string content (200000, 'x'); // several of the writer's buffers

    EXPECT_TRUE (write (temp.get(), "New.preset", content));
    EXPECT_EQ ((temp / "New.preset").loadFileAsString().toStdString(), content);

    for (const auto* standing : { "Mine.preset", "Folder.preset" })
    {
        const auto outcome = write (temp.get(), standing, content);
        EXPECT_FALSE (outcome) << standing;
        EXPECT_EQ (outcome.reason().code, systemReasons::alreadyExists.code) << standing;
    }

    EXPECT_EQ ((temp / "Mine.preset").loadFileAsString(), "the user's own");
    EXPECT_EQ (namesIn (temp.get()).size(), 3u); // no temporary file left
}

TEST (CompleteFile, LeavesNothingOfAContentThatAbandonsItsSink)
{
    TemporaryFolder temp;
    const thorne::platform::ScopedHandle opened (thorne::platform::openFolder (temp.get()));

    const auto outcome = thorne::writeCompleteFile (
            opened.get(), "Half.preset",
            [] (thorne::TextSink& sink)
            {
                sink.write ("the first half");
                sink.abandon();
            },
            255);

    EXPECT_FALSE (outcome);
    EXPECT_EQ (outcome.reason().code, 0u); // the content's own failure, not the system's
    EXPECT_TRUE (namesIn (temp.get()).empty());
}

TEST (CompleteFile, ReplacesAFileWholeOrLeavesItAsItWas)
{
    TemporaryFolder temp;
    writeTestFile (temp / "settings", "the old settings");
    (temp / "folder").createDirectory();
    const thorne::platform::ScopedHandle opened (thorne::platform::openFolder (temp.get()));
    const auto replace = [&] (const char* name, bool abandoned)
    {
        return thorne::replaceWithCompleteFile (
                opened.get(), name,
                [abandoned] (thorne::TextSink& sink)
                {
                    sink.write ("the new settings");
                    if (abandoned)
                        sink.abandon();
                },
                255);
    };

    // What stands at the name is kept when the new content fails, or when it is a folder.
    EXPECT_FALSE (replace ("settings", true));
    EXPECT_EQ ((temp / "settings").loadFileAsString(), "the old settings");
    EXPECT_FALSE (replace ("folder", false));
    EXPECT_TRUE ((temp / "folder").isDirectory());

    for (const auto* name : { "settings", "new" })
    {
        EXPECT_TRUE (replace (name, false)) << name;
        EXPECT_EQ ((temp / name).loadFileAsString(), "the new settings") << name;
    }

    EXPECT_EQ (namesIn (temp.get()).size(), 3u); // no temporary file left
}

TEST (CompleteFile, WritesThroughATemporaryNameThatFitsTheFolder)
{
    // A file system without unnamed files, where the content goes into a named temporary file first;
    // every Windows folder is one.
    TemporaryFolder temp;
#if JUCE_WINDOWS
    const auto folder = temp.get();
#else
    const ScopedMount mount (ScopedMount::Kind::fuse, temp / "fuse");
    SKIP_WITHOUT_MOUNT (mount);
    const auto folder = temp / "fuse";
#endif

    // The name fits a limit of 64 bytes, and the temporary one made of it ("." and "_temp" with 8 digits
    // and ".tmp" around it) would not, unless shortened (at a character's boundary: é is two bytes).
    const auto name =
            juce::String::fromUTF8 ("Long \xc3\xa9 name of a preset that fills the folder limit.preset");
    const auto bytes = name.toStdString();
    ASSERT_LE (bytes.size(), 64u);
    std::vector<juce::String> whileWriting;

    const thorne::platform::ScopedHandle opened (thorne::platform::openFolder (folder));
    const auto outcome = thorne::writeCompleteFile (
            opened.get(), bytes,
            [&] (thorne::TextSink& sink)
            {
                whileWriting = namesIn (folder);
                sink.write ("content");
            },
            64);

    ASSERT_TRUE (outcome);
    ASSERT_EQ (whileWriting.size(), 1u);
    const auto temporary = whileWriting.front();
    EXPECT_TRUE (temporary.startsWith (".") && temporary.endsWith (".preset.tmp")) << temporary;
    EXPECT_LE (temporary.getNumBytesAsUTF8(), 64u) << temporary;
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (temporary.toRawUTF8(), 1000)) << temporary;
    EXPECT_EQ (namesIn (folder, false), std::vector<juce::String> { name });
    EXPECT_EQ ((folder / name).loadFileAsString(), "content");
}
