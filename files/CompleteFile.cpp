#include "files/CompleteFile.h"

#include "files/platform/Platform.h"

#include <cstring>
#include <memory>
#include <string>

namespace thorne
{
namespace
{
/** Buffers the writer's many small pieces (a name, a quotation mark, a number) into large writes, and
    remembers whether any write failed. */
class FileSink final : public TextSink
{
public:
    explicit FileSink (platform::Handle file)
        : handle (file)
    {
    }

    using TextSink::write;

    void write (const char* data, size_t size) override
    {
        if (used + size > bufferSize)
        {
            writeOutBuffered();

            if (size >= bufferSize)
            {
                writeOut (data, size);
                return;
            }
        }

        std::memcpy (buffer.get() + used, data, size);
        used += size;
    }

    void abandon() override { failed = true; }

    /** Writes out what is buffered; done when every byte so far reached the file. */
    Outcome flush()
    {
        writeOutBuffered();
        return failed ? Outcome::failed (why) : Outcome();
    }

private:
    static constexpr size_t bufferSize = 1 << 16;

    /** A failure is remembered for flush to answer. */
    void writeOutBuffered()
    {
        writeOut (buffer.get(), used);
        used = 0;
    }

    void writeOut (const char* data, size_t size)
    {
        if (failed)
            return;

        if (const auto written = platform::writeAll (handle, data, size); ! written)
        {
            failed = true;
            why = written.reason();
        }
    }

    platform::Handle handle;
    std::unique_ptr<char[]> buffer { new char[bufferSize] };
    size_t used = 0;
    bool failed = false;
    platform::SystemError why; // of the write that failed; none for a content abandoned
};

/** The name a file is written under before it is renamed into place: ".<name>_temp<hex><extension>.tmp".
    Hidden, and not ending in the file's own extension, so that a leftover of a killed process is taken
    for a preset by no one: not Thorne 2, not a later walk of the folder, not a user browsing it. A long
    name is shortened, at a character's boundary, to fit the longest name the folder takes. */
std::string temporaryNameFor (const std::string& name, size_t longestName)
{
    // A batch writes on several threads, and juce::Random is not to be shared between them: each thread
    // keeps its own generator's state, as a plain number. MinGW's runtime may free a thread's
    // thread_local storage before it destroys what is held there, and a number has nothing to destroy.
    thread_local int64_t seed = juce::Random().getSeed();
    juce::Random random (seed);
    const auto suffix = "_temp" + juce::String::toHexString (random.nextInt()).toStdString();
    seed = random.getSeed();
    const auto dot = name.rfind ('.');
    const auto extension = dot == std::string::npos || dot == 0 ? std::string() : name.substr (dot);
    auto stem = name.substr (0, name.size() - extension.size());
    const auto fixed = 1 + suffix.size() + extension.size() + 4;

    if (stem.size() + fixed > longestName)
    {
        stem.resize (longestName > fixed ? longestName - fixed : 0);

        // Never half a UTF-8 sequence: continuation bytes are 10xxxxxx.
        while (! stem.empty() && (static_cast<unsigned char> (stem.back()) & 0xc0) == 0x80)
            stem.pop_back();
        if (! stem.empty() && (static_cast<unsigned char> (stem.back()) & 0x80) != 0)
            stem.pop_back();
    }

    return "." + stem + suffix + extension + ".tmp";
}

Outcome writeContent (platform::Handle file, const ContentWriter& content)
{
    FileSink sink (file);
    content (sink);
    return sink.flush();
}

Outcome writeThroughUnnamedFile (platform::Handle file, platform::Handle folder, const std::string& name,
                                 const ContentWriter& content, BackgroundWriteback* writeback,
                                 const juce::File& placedAt)
{
    auto placed = writeContent (file, content);

    if (placed && platform::nameUnnamed (file, folder, name) != platform::NameResult::named)
        placed = Outcome::failedAsTheSystemSays();

    if (placed && writeback != nullptr)
        writeback->start (file, placedAt);

    // A close that fails may have lost written bytes: the file just placed is then not trusted.
    if (const auto closed = platform::close (file); ! closed && placed)
    {
        platform::remove (folder, name);
        return closed;
    }

    return placed;
}

Outcome writeThroughNamedFile (platform::Handle folder, const std::string& name, const ContentWriter& content,
                               size_t longestName, BackgroundWriteback* writeback, const juce::File& placedAt)
{
    const auto temporary = temporaryNameFor (name, longestName);
    const auto file = platform::createNew (folder, temporary);

    if (file == platform::noHandle)
        return Outcome::failedAsTheSystemSays();

    auto moved = writeContent (file, content);

    if (moved && writeback != nullptr)
        writeback->start (file, placedAt);

    if (const auto closed = platform::close (file); ! closed && moved)
        moved = closed;

    if (moved && platform::rename (folder, temporary, name) != platform::NameResult::named)
        moved = Outcome::failedAsTheSystemSays();

    if (! moved)
        platform::remove (folder, temporary);

    return moved;
}
} // namespace

Outcome replaceWithCompleteFile (platform::Handle folder, const std::string& name,
                                 const ContentWriter& content, size_t longestName)
{
    const auto temporary = temporaryNameFor (name, longestName);
    const auto file = platform::createNew (folder, temporary);

    if (file == platform::noHandle)
        return Outcome::failedAsTheSystemSays();

    // Flushed first: a file system may otherwise put the new name on the disk before the new bytes.
    auto replaced = writeContent (file, content);

    if (replaced)
        replaced = platform::flushToDisk (file);

    if (const auto closed = platform::close (file); ! closed && replaced)
        replaced = closed;

    if (replaced)
        replaced = platform::replace (folder, temporary, name);

    if (! replaced)
        platform::remove (folder, temporary);

    return replaced;
}

Outcome writeCompleteFile (platform::Handle folder, const std::string& name, const ContentWriter& content,
                           size_t longestName, BackgroundWriteback* writeback, const juce::File& placedAt)
{
    if (const auto file = platform::createUnnamed (folder); file != platform::noHandle)
        return writeThroughUnnamedFile (file, folder, name, content, writeback, placedAt);

    return writeThroughNamedFile (folder, name, content, longestName, writeback, placedAt);
}

} // namespace thorne
