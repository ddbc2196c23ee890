#include "files/CompleteFile.h"

#include "files/platform/Platform.h"

#include <string>

namespace thorne
{
namespace
{
/** Buffers the writer's many small pieces into large writes, and remembers whether any write failed. */
class FileSink final : public TextSink
{
public:
    explicit FileSink (platform::Handle file)
        : handle (file)
    {
        buffer.reserve (bufferSize);
    }

    using TextSink::write;

    void write (const char* data, size_t size) override
    {
        if (buffer.size() + size > bufferSize)
        {
            flush();

            if (size >= bufferSize)
            {
                writeOut (data, size);
                return;
            }
        }

        buffer.append (data, size);
    }

    /** Writes out what is buffered; true when every byte so far reached the file. */
    bool flush()
    {
        writeOut (buffer.data(), buffer.size());
        buffer.clear();
        return ! failed;
    }

private:
    static constexpr size_t bufferSize = 1 << 16;

    void writeOut (const char* data, size_t size)
    {
        failed = failed || ! platform::writeAll (handle, data, size);
    }

    platform::Handle handle;
    std::string buffer;
    bool failed = false;
};

juce::File temporaryFileFor (const juce::File& target)
{
    const auto suffix = juce::String::toHexString (juce::Random::getSystemRandom().nextInt());
    return target.getSiblingFile (target.getFileNameWithoutExtension() + "_temp" + suffix +
                                  target.getFileExtension());
}

bool writeContent (platform::Handle file, const ContentWriter& content)
{
    FileSink sink (file);
    content (sink);
    return sink.flush();
}

/** The move is tried again a few times: on some systems a scanner or indexer briefly holds the target. */
bool moveOver (const juce::File& temporary, const juce::File& target)
{
    constexpr int attempts = 5;

    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        if (attempt > 0)
            juce::Thread::sleep (100);

        if (platform::moveOver (temporary, target))
            return true;
    }

    return false;
}

/** Gives the unnamed file the target's name. A target that already exists is replaced in one rename,
    through a temporary name, since naming never replaces anything. */
bool nameIntoPlace (platform::Handle file, const juce::File& target)
{
    const auto named = platform::nameUnnamed (file, target);

    if (named != platform::NameResult::exists)
        return named == platform::NameResult::named;

    const auto temporary = temporaryFileFor (target);

    if (platform::nameUnnamed (file, temporary) != platform::NameResult::named)
        return false;

    if (moveOver (temporary, target))
        return true;

    platform::remove (temporary);
    return false;
}

bool writeThroughUnnamedFile (platform::Handle file, const juce::File& target, const ContentWriter& content,
                              BackgroundWriteback* writeback)
{
    const auto placed = writeContent (file, content) && nameIntoPlace (file, target);

    if (placed && writeback != nullptr)
        writeback->start (file);

    // A close that fails may have lost written bytes: the file just placed is then not trusted.
    if (! platform::close (file) && placed)
    {
        platform::remove (target);
        return false;
    }

    return placed;
}

bool writeThroughNamedFile (const juce::File& target, const ContentWriter& content,
                            BackgroundWriteback* writeback)
{
    const auto temporary = temporaryFileFor (target);
    const auto file = platform::createNew (temporary);

    if (file == platform::noHandle)
        return false;

    const auto written = writeContent (file, content);

    if (written && writeback != nullptr)
        writeback->start (file);

    const auto closed = platform::close (file);
    const auto moved = written && closed && moveOver (temporary, target);

    if (! moved)
        platform::remove (temporary);

    return moved;
}
} // namespace

bool writeCompleteFile (const juce::File& target, const ContentWriter& content,
                        BackgroundWriteback* writeback)
{
    if (const auto file = platform::createUnnamed (target.getParentDirectory()); file != platform::noHandle)
        return writeThroughUnnamedFile (file, target, content, writeback);

    return writeThroughNamedFile (target, content, writeback);
}

bool syncFileSystemOf (const juce::File& folder)
{
    return platform::syncFileSystemOf (folder);
}

} // namespace thorne
