#include "translation/DocumentFile.h"

#include "translation/ThorneTwoWriter.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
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

const char* pathOf (const juce::File& file)
{
    return file.getFullPathName().toRawUTF8();
}

int createExclusively (const juce::File& file)
{
    int fd;
    do
        fd = ::open (pathOf (file), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

/** A file in the folder that has no name until it is linked into place: if the process dies before
    that, the file system drops it and nothing is left behind. -1 where the file system cannot do it. */
int createUnnamed (const juce::File& folder)
{
#ifdef O_TMPFILE
    int fd;
    do
        fd = ::open (pathOf (folder), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
#else
    juce::ignoreUnused (folder);
    return -1;
#endif
}

bool writeText (int fd, const juce::XmlElement& root)
{
    FileDescriptorSink sink (fd);
    writeThorneTwoText (root, sink);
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

        if (std::rename (pathOf (temporary), pathOf (target)) == 0)
            return true;
    }

    return false;
}

/** Gives the unnamed file the target's name. A target that already exists is replaced in one rename,
    through a temporary name, since a link never replaces anything. */
bool linkIntoPlace (int fd, const juce::File& target)
{
    const auto procPath = "/proc/self/fd/" + std::to_string (fd);

    if (::linkat (AT_FDCWD, procPath.c_str(), AT_FDCWD, pathOf (target), AT_SYMLINK_FOLLOW) == 0)
        return true;

    if (errno != EEXIST)
        return false;

    const auto temporary = temporaryFileFor (target);

    if (::linkat (AT_FDCWD, procPath.c_str(), AT_FDCWD, pathOf (temporary), AT_SYMLINK_FOLLOW) != 0)
        return false;

    if (moveOver (temporary, target))
        return true;

    ::unlink (pathOf (temporary));
    return false;
}

bool writeThroughUnnamedFile (int fd, const juce::XmlElement& root, const juce::File& target,
                              BackgroundWriteback* writeback)
{
    const auto linked = writeText (fd, root) && linkIntoPlace (fd, target);

    if (linked && writeback != nullptr)
        writeback->start (fd);

    // A close that fails may have lost written bytes: the document just linked is then not trusted.
    if (::close (fd) != 0 && linked)
    {
        ::unlink (pathOf (target));
        return false;
    }

    return linked;
}

bool writeThroughNamedFile (const juce::XmlElement& root, const juce::File& target,
                            BackgroundWriteback* writeback)
{
    const auto temporary = temporaryFileFor (target);
    const auto fd = createExclusively (temporary);

    if (fd < 0)
        return false;

    const auto written = writeText (fd, root);

    if (written && writeback != nullptr)
        writeback->start (fd);

    const auto closed = ::close (fd) == 0;
    const auto moved = written && closed && moveOver (temporary, target);

    if (! moved)
        ::unlink (pathOf (temporary));

    return moved;
}
} // namespace

bool writeDocumentFile (const juce::XmlElement& root, const juce::File& target,
                        BackgroundWriteback* writeback)
{
    if (const auto fd = createUnnamed (target.getParentDirectory()); fd >= 0)
        return writeThroughUnnamedFile (fd, root, target, writeback);

    return writeThroughNamedFile (root, target, writeback);
}

bool syncFileSystemOf (const juce::File& folder)
{
    const auto fd = ::open (pathOf (folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (fd < 0)
        return false;

    const auto synced = ::syncfs (fd) == 0;
    ::close (fd);
    return synced;
}

} // namespace thorne
