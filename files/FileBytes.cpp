#include "files/FileBytes.h"

namespace thorne
{

FileReader::FileReader (const juce::File& file)
    : handle (platform::openToRead (file))
{
    if (! handle.isOpen())
        return;

    const auto facts = platform::factsOf (handle.get());

    if (! facts || ! facts->regular)
    {
        handle.reset();
        return;
    }

    size = facts->size;
}

int64_t FileReader::read (char* buffer, size_t length)
{
    size_t done = 0;

    while (done < length)
    {
        const auto got = platform::readSome (handle.get(), buffer + done, length - done);

        if (got < 0)
            return -1;

        if (got == 0)
            break;

        done += (size_t) got;
    }

    return (int64_t) done;
}

bool FileReader::readTo (std::string& bytes, size_t length)
{
    if (length <= bytes.size())
        return true;

    const auto start = bytes.size();
    bytes.resize (length);
    const auto got = read (bytes.data() + start, length - start);
    bytes.resize (start + (size_t) std::max<int64_t> (got, 0));
    return got >= 0;
}

} // namespace thorne
