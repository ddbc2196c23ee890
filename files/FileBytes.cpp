/*
 * Opens one regular file and reads it in pieces, keeping the outcome beside the handle. The
 * constructor settles whether reading is possible; both reads then run through one loop that makes
 * up for short reads, and through noted(), which records why a read failed.
 */
#include "files/FileBytes.h"

namespace thorne
{
namespace
{
/** Reads on until length bytes are read or the file ends; the count read, or -1 on an error. */
template <typename ReadSome>
int64_t readInPieces (size_t length, ReadSome&& readSome)
{
    size_t done = 0;

    while (done < length)
    {
        const auto got = readSome (done, length - done);

        // An error after some bytes drops the count: 6 of 10 read, then a failure, gives -1, not
        // 6.
        if (got < 0)
            return -1;

        if (got == 0)
            break;

        done += (size_t) got;
    }

    return (int64_t) done;
}
} // namespace

FileReader::FileReader (const juce::File& file)
    : handle (platform::openToRead (file))
{
    if (! handle.isOpen())
    {
        failure = Outcome::failedAsTheSystemSays();
        nothingThere = platform::meansNothingThere (failure.reason());
        return;
    }

    const auto told = platform::factsOf (handle.get());

    if (! told || ! told->regular)
    {
        // The reason is taken before the handle is closed, as closing may change the system's last
        // error.
        failure = told ? Outcome::failed() : Outcome::failedAsTheSystemSays();
        nothingThere = told && told->folder;
        handle.reset();
        return;
    }

    size = told->size;
}

int64_t FileReader::read (char* buffer, size_t length)
{
    return noted (readInPieces (length, [this, buffer] (size_t done, size_t wanted)
                                { return platform::readSome (handle.get(), buffer + done, wanted); }));
}

int64_t FileReader::readAt (uint64_t offset, char* buffer, size_t length)
{
    return noted (readInPieces (
            length, [this, offset, buffer] (size_t done, size_t wanted)
            { return platform::readSomeAt (handle.get(), offset + done, buffer + done, wanted); }));
}

int64_t FileReader::noted (int64_t got)
{
    // A later read that succeeds leaves an earlier failure standing.
    if (got < 0)
        failure = Outcome::failedAsTheSystemSays();

    return got;
}

void FileReader::startReadingIn() const
{
    platform::startReadingIn (handle.get());
}

} // namespace thorne
