#include "batch/PresetFile.h"

#include "files/FileBytes.h"
#include "translation/Messages.h"
#include "translation/text/ThorneTwoWriter.h"

#include <new>

namespace thorne
{
namespace
{
/** Reads no more of the file than its preset layout declares, and nothing past its length: a file of
    gigabytes that is no preset costs four bytes. */
bool readPresetBytes (const juce::File& source, std::string& data)
{
    FileReader reader (source);

    if (! reader.isOpen())
        return false;

    for (auto length = thorneOnePresetLength (data.data(), 0); length > data.size();
         length = thorneOnePresetLength (data.data(), data.size()))
    {
        // A layout longer than the file cannot be a preset: that is for the reading to find.
        if (length > reader.getSize())
            break;

        const auto before = data.size();

        if (! reader.readTo (data, length))
            return false;

        if (data.size() == before)
            break;
    }

    return true;
}

PresetResult convert (const juce::File& source, DestinationTree& destination,
                      const juce::String& relativePath, const ConversionSettings& settings,
                      const LogSink& log, BackgroundWriteback* writeback)
{
    std::string data;

    if (! readPresetBytes (source, data))
    {
        log (messages::couldNotReadFile (source));
        return { PresetOutcome::unreadable, std::nullopt };
    }

    const auto preset = readThorneOnePreset (data.data(), data.size());
    std::string().swap (data);

    if (! preset)
    {
        log (messages::notAThorneOnePreset (source));
        return { PresetOutcome::notAPreset, std::nullopt };
    }

    const auto translation = translatePreset (*preset, settings, log);
    const auto writeDocument = [&translation] (TextSink& sink)
    { writeThorneTwoText (*translation.document, sink); };

    if (! destination.writeFile (relativePath, writeDocument, writeback))
    {
        log (messages::couldNotWriteFile (destination.fileAt (relativePath)));
        return { PresetOutcome::writeFailed, translation.clickSample };
    }

    return { PresetOutcome::converted, translation.clickSample };
}
} // namespace

PresetResult convertPresetFile (const juce::File& source, DestinationTree& destination,
                                const juce::String& relativePath, const ConversionSettings& settings,
                                const LogSink& log, BackgroundWriteback* writeback)
{
    // One preset whose memory cannot be had (a huge declared layout, a vast document) fails alone.
    try
    {
        return convert (source, destination, relativePath, settings, log, writeback);
    }
    catch (const std::bad_alloc&)
    {
        log (messages::couldNotReadFile (source));
        return { PresetOutcome::unreadable, std::nullopt };
    }
}

PresetResult convertPresetFile (const juce::File& source, const juce::File& target,
                                const ConversionSettings& settings, const LogSink& log,
                                BackgroundWriteback* writeback)
{
    const auto folder = target.getParentDirectory();
    folder.createDirectory();
    DestinationTree destination (folder);
    return convertPresetFile (source, destination, target.getFileName(), settings, log, writeback);
}

} // namespace thorne
