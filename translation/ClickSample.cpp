#include "translation/ClickSample.h"

#include "batch/FolderWalk.h"
#include "translation/MemoryBlockBase64.h"
#include "translation/Utf8Text.h"
#include "translation/Wildcard.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace thorne
{
namespace
{
/** Whether the name, taken below the clicks folder's "Factory" folder, stays inside the clicks folder.
    Judged on the name's own steps, so no file system trick is needed to see that it climbs out. */
bool staysInsideClicksFolder (const juce::String& name)
{
    if (name.startsWithChar ('/') || name.startsWithChar ('~'))
        return false;

    int depth = 1; // below "Factory"

    for (const auto& step : juce::StringArray::fromTokens (name, "/", {}))
    {
        if (step == "..")
            --depth;
        else if (step.isNotEmpty() && step != ".")
            ++depth;

        if (depth < 0)
            return false;
    }

    return true;
}

// The embedded form counts bytes in 32 bits.
constexpr uint64_t largestEmbeddableSize = 0xffffffffu;

enum class ReadResult
{
    read,
    unreadable,
    tooLarge
};

/** Reads the file whole, up to the length it had when opened; a file that shrinks meanwhile gives what
    was there. Only regular files are read, so a pipe or device in the clicks folder cannot stall. */
ReadResult readSample (const juce::File& file, std::string& bytes)
{
    const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);

    if (fd < 0)
        return ReadResult::unreadable;

    struct stat info;
    auto result = ReadResult::read;

    if (fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
        result = ReadResult::unreadable;
    else if ((uint64_t) info.st_size > largestEmbeddableSize)
        result = ReadResult::tooLarge;

    if (result == ReadResult::read)
    {
        bytes.resize ((size_t) info.st_size);
        size_t done = 0;

        while (done < bytes.size())
        {
            const auto got = ::read (fd, bytes.data() + done, bytes.size() - done);

            if (got < 0 && errno == EINTR)
                continue;

            if (got < 0)
            {
                result = ReadResult::unreadable;
                break;
            }

            if (got == 0)
                break;

            done += (size_t) got;
        }

        bytes.resize (done);
    }

    ::close (fd);
    return result;
}

/** The first file below the folder, at any depth and hidden ones included, whose name matches the
    wildcard "*" + fileName, in the order of a folder walk. */
std::optional<juce::File> findClickSubstitute (const juce::File& clicksFolder, const juce::String& fileName)
{
    const Wildcard wildcard ("*" + fileName);

    for (FolderWalk walk (clicksFolder, { true, {} }); walk.next();)
        if (! walk.isFolder() && wildcard.matches (decodeUtf8 (walk.getName(), std::strlen (walk.getName()))))
            return walk.getFile();

    return std::nullopt;
}
} // namespace

ClickSampleOutcome addClickSample (const juce::String& name, const ClickFolders& folders,
                                   juce::XmlElement& root, const LogSink& log)
{
    const auto lookedUp = folders.thorne1.getChildFile ("Factory").getChildFile (name);
    const auto inside = staysInsideClicksFolder (name);

    auto source = lookedUp;
    auto outcome = ClickSampleOutcome::embedded;

    if (! (inside && lookedUp.existsAsFile()))
    {
        if (const auto substitute = findClickSubstitute (folders.thorne1, lookedUp.getFileName()))
        {
            log ("Warning : Could not find file : " + lookedUp.getFullPathName() +
                 "\n using : " + substitute->getFullPathName() + "\n");
            source = *substitute;
            outcome = ClickSampleOutcome::substituted;
        }
        else
        {
            log ("ERROR : Could not find file : " + lookedUp.getFullPathName() + "\n");
            outcome = ClickSampleOutcome::notFound;
        }
    }

    // Samples the user made live in "User" at the top of the clicks folder, the rest in "Factory".
    const auto relativePath = name.startsWith ("User") ? name : "Factory/" + name;
    const auto thorne2Location = folders.thorne2.getChildFile (relativePath);

    root.setAttribute ("clicksFiles", relativePath + ";;");
    auto clickFile = std::make_unique<juce::XmlElement> ("clickFile0");

    if (outcome != ClickSampleOutcome::notFound)
    {
        std::string bytes;
        const auto read = readSample (source, bytes);

        if (read == ReadResult::read)
        {
            clickFile->setAttribute ("fullpath", thorne2Location.getFullPathName());
            clickFile->setAttribute ("data", juce::String (memoryBlockBase64 (bytes.data(), bytes.size())));
        }
        else if (read == ReadResult::tooLarge)
        {
            log ("ERROR : Click sample too large : " + source.getFullPathName() + "\n");
            outcome = ClickSampleOutcome::tooLarge;
        }
        else
        {
            log ("ERROR : Could not read file : " + source.getFullPathName() + "\n");
            outcome = ClickSampleOutcome::unreadable;
        }
    }

    root.addChildElement (clickFile.release());
    return outcome;
}

} // namespace thorne
