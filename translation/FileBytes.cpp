/*
 * Reads a regular file whole into a string, and refuses one above the caller's limit before taking
 * memory for it. Type and size come from the open descriptor, so the checks and the read concern
 * the same file even if its path is replaced meanwhile.
 */
#include "translation/FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace thorne
{
namespace
{
bool readUpTo (int fd, std::string& bytes)
{
    size_t done = 0;

    while (done < bytes.size())
    {
        const auto got = ::read (fd, bytes.data() + done, bytes.size() - done);

        // A signal interrupted the call before it read a byte, so the same read is made again.
        if (got < 0 && errno == EINTR)
            continue;

        if (got < 0)
            return false;

        if (got == 0)
            break;

        done += (size_t) got;
    }

    // A file that shrank after its size was taken ends early; without this cut the string would
    // keep zero bytes at its end.
    bytes.resize (done);
    return true;
}
} // namespace

FileReadResult readFileBytes (const juce::File& file, std::string& bytes, uint64_t largestSize)
{
    bytes.clear();

    // Non-blocking, so that opening a pipe with no writer returns at once.
    const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);

    if (fd < 0)
        return FileReadResult::unreadable;

    struct stat info;
    auto result = FileReadResult::read;

    if (fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
        result = FileReadResult::unreadable;
    else if ((uint64_t) info.st_size > largestSize)
        result = FileReadResult::tooLarge;

    if (result == FileReadResult::read)
    {
        bytes.resize ((size_t) info.st_size);

        if (! readUpTo (fd, bytes))
        {
            bytes.clear();
            result = FileReadResult::unreadable;
        }
    }

    ::close (fd);
    return result;
}

} // namespace thorne
