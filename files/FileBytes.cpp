#include "files/FileBytes.h"

#include "files/platform/Platform.h"

namespace thorne
{
namespace
{
bool readUpTo (platform::Handle handle, std::string& bytes)
{
    size_t done = 0;

    while (done < bytes.size())
    {
        const auto got = platform::readSome (handle, bytes.data() + done, bytes.size() - done);

        if (got < 0)
            return false;

        if (got == 0)
            break;

        done += (size_t) got;
    }

    bytes.resize (done);
    return true;
}
} // namespace

FileReadResult readFileBytes (const juce::File& file, std::string& bytes, uint64_t largestSize)
{
    bytes.clear();

    const platform::ScopedHandle handle (platform::openToRead (file));

    if (! handle.isOpen())
        return FileReadResult::unreadable;

    const auto facts = platform::factsOf (handle.get());

    if (! facts || ! facts->regular)
        return FileReadResult::unreadable;

    if (facts->size > largestSize)
        return FileReadResult::tooLarge;

    bytes.resize ((size_t) facts->size);

    if (! readUpTo (handle.get(), bytes))
    {
        bytes.clear();
        return FileReadResult::unreadable;
    }

    return FileReadResult::read;
}

} // namespace thorne
