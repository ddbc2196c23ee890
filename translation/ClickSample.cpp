#include "translation/ClickSample.h"

#include "files/FileBytes.h"
#include "files/FolderWalk.h"
#include "files/Utf8Text.h"
#include "files/Wildcard.h"
#include "translation/Messages.h"
#include "translation/text/MemoryBlockBase64.h"

#include <cstring>
#include <optional>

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
            log (messages::clickSampleSubstituted (lookedUp, *substitute));
            source = *substitute;
            outcome = ClickSampleOutcome::substituted;
        }
        else
        {
            log (messages::clickSampleNotFound (lookedUp));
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
        const auto read = readFileBytes (source, bytes, largestEmbeddableSize);

        if (read == FileReadResult::read)
        {
            // The sample's bytes go as soon as they are encoded: the largest sample sets the batch's memory.
            auto encoded = memoryBlockBase64String (bytes.data(), bytes.size());
            std::string().swap (bytes);
            clickFile->setAttribute ("fullpath", thorne2Location.getFullPathName());
            clickFile->setAttribute ("data", encoded);
        }
        else if (read == FileReadResult::tooLarge)
        {
            log (messages::clickSampleTooLarge (source));
            outcome = ClickSampleOutcome::tooLarge;
        }
        else
        {
            log (messages::couldNotReadFile (source));
            outcome = ClickSampleOutcome::unreadable;
        }
    }

    root.addChildElement (clickFile.release());
    return outcome;
}

} // namespace thorne
