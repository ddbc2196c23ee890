#include "files/ComparedFile.h"

#include <cstring>
#include <memory>

namespace thorne
{
namespace
{
/** Takes the content's pieces and compares them with the file's bytes, read a buffer at a time, until
    the first difference; what comes after it is no longer read. */
class ComparingSink final : public TextSink
{
public:
    explicit ComparingSink (platform::Handle file)
        : handle (file)
    {
    }

    using TextSink::write;

    void write (const char* data, size_t size) override
    {
        while (size > 0 && ! differs && ! failed)
        {
            // The file ends before the content does.
            if (used == held && ! readMore())
            {
                differs = ! failed;
                return;
            }

            const auto length = std::min (size, held - used);

            if (std::memcmp (buffer.get() + used, data, length) != 0)
            {
                differs = true;
                return;
            }

            used += length;
            data += length;
            size -= length;
        }
    }

    void abandon() override { abandoned = true; }

    /** The comparison once the content is whole: the file must hold nothing after it. */
    ComparedFile finish()
    {
        if (abandoned)
            return { FileMatch::differs, Outcome::failed() };

        if (! differs && ! failed && (used < held || readMore()))
            differs = true;

        if (failed)
            return { FileMatch::differs, Outcome::failed (why) };

        return { differs ? FileMatch::differs : FileMatch::same, {} };
    }

private:
    static constexpr size_t bufferSize = 1 << 16;

    /** Reads the file's next piece; false at its end or on an error. */
    bool readMore()
    {
        const auto got = platform::readSome (handle, buffer.get(), bufferSize);

        if (got < 0)
        {
            failed = true;
            why = platform::lastError();
            return false;
        }

        used = 0;
        held = (size_t) got;
        return got > 0;
    }

    platform::Handle handle;
    std::unique_ptr<char[]> buffer { new char[bufferSize] };
    size_t used = 0, held = 0;
    bool differs = false, failed = false, abandoned = false;
    platform::SystemError why;
};
} // namespace

ComparedFile compareWithFile (platform::Handle folder, const std::string& name, const ContentWriter& content,
                              const std::function<void (platform::Handle)>& handOn)
{
    const platform::ScopedHandle file (platform::openToCompare (folder, name, (bool) handOn));

    if (! file.isOpen())
    {
        const auto why = platform::lastError();

        if (platform::meansNothingThere (why))
            return { FileMatch::missing, {} };

        if (platform::meansNotAFile (why))
            return { FileMatch::notAFile, {} };

        return { FileMatch::differs, Outcome::failed (why) };
    }

    const auto facts = platform::factsOf (file.get());

    if (! facts)
        return { FileMatch::differs, Outcome::failedAsTheSystemSays() };

    if (! facts->regular)
        return { FileMatch::notAFile, {} };

    ComparingSink sink (file.get());
    content (sink);
    const auto compared = sink.finish();

    if (compared.outcome && compared.match == FileMatch::same && handOn)
        handOn (file.get());

    return compared;
}

} // namespace thorne
