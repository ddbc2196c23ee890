#include "translation/DocumentFile.h"

#include "translation/ThorneTwoWriter.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace thorne
{
namespace
{
/** Buffers the writer's many small pieces into large writes, and remembers whether any write failed. */
class FileDescriptorSink final : public TextSink
{
public:
    explicit FileDescriptorSink (int fd)
        : descriptor (fd)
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
                writeAll (data, size);
                return;
            }
        }

        buffer.append (data, size);
    }

    /** Writes out what is buffered; true when every byte so far reached the file. */
    bool flush()
    {
        writeAll (buffer.data(), buffer.size());
        buffer.clear();
        return ! failed;
    }

private:
    static constexpr size_t bufferSize = 1 << 16;

    void writeAll (const char* data, size_t size)
    {
        while (size > 0 && ! failed)
        {
            const auto written = ::write (descriptor, data, size);

            if (written < 0 && errno == EINTR)
                continue;

            if (written <= 0)
            {
                failed = true;
                return;
            }

            data += written;
            size -= (size_t) written;
        }
    }

    int descriptor;
    std::string buffer;
    bool failed = false;
};

juce::File temporaryFileFor (const juce::File& target)
{
    const auto suffix = juce::String::toHexString (juce::Random::getSystemRandom().nextInt());
    return target.getSiblingFile (target.getFileNameWithoutExtension() + "_temp" + suffix +
                                  target.getFileExtension());
}

int createExclusively (const juce::File& file)
{
    int fd;
    do
        fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

/** The move is tried again a few times: on some systems a scanner or indexer briefly holds the target. */
bool moveOver (const juce::File& temporary, const juce::File& target)
{
    constexpr int attempts = 5;

    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        if (attempt > 0)
            juce::Thread::sleep (100);

        if (std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
            return true;
    }

    return false;
}
} // namespace

bool writeDocumentFile (const juce::XmlElement& root, const juce::File& target)
{
    const auto temporary = temporaryFileFor (target);
    const auto fd = createExclusively (temporary);

    if (fd < 0)
        return false;

    FileDescriptorSink sink (fd);
    writeThorneTwoText (root, sink);
    const auto written = sink.flush();
    const auto closed = ::close (fd) == 0;

    const auto moved = written && closed && moveOver (temporary, target);

    if (! moved)
        ::unlink (temporary.getFullPathName().toRawUTF8());

    return moved;
}

} // namespace thorne
