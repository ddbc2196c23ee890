#include "batch/PresetFile.h"

#include "files/FileBytes.h"
#include "translation/Messages.h"
#include "translation/text/ThorneTwoWriter.h"

#include <new>

namespace thorne
{
namespace
{
/** Reads the preset from the file, no more of it than its layout needs. */
PresetReading readPresetFile (const juce::File& source)
{
    FileReader reader (source);

    if (! reader.isOpen())
        return { PresetReading::Outcome::unreadable, {} };

    return readThorneOnePreset (reader.getSize(), [&reader] (uint64_t offset, char* buffer, size_t length)
                                { return reader.readAt (offset, buffer, length); });
}

PresetResult convert (const juce::File& source, DestinationTree& destination,
                      const juce::String& relativePath, const ConversionSettings& settings,
                      const LogSink& log)
{
    const auto reading = readPresetFile (source);

    if (reading.outcome == PresetReading::Outcome::unreadable)
    {
        log (messages::couldNotReadFile (source));
        return { PresetOutcome::unreadable, std::nullopt };
    }

    if (reading.outcome == PresetReading::Outcome::notAPreset)
    {
        log (messages::notAThorneOnePreset (source));
        return { PresetOutcome::notAPreset, std::nullopt };
    }

    const auto translation = translatePreset (reading.preset, settings, log);
    const auto writeDocument = [&translation] (TextSink& sink)
    { writeThorneTwoText (*translation.document, sink); };

    if (! destination.writeFile (relativePath, writeDocument))
    {
        log (messages::couldNotWriteFile (destination.fileAt (relativePath)));
        return { PresetOutcome::writeFailed, translation.clickSample };
    }

    return { PresetOutcome::converted, translation.clickSample };
}
} // namespace

PresetResult convertPresetFile (const juce::File& source, DestinationTree& destination,
                                const juce::String& relativePath, const ConversionSettings& settings,
                                const LogSink& log)
{
    // One preset whose memory cannot be had (a vast document) fails alone.
    try
    {
        return convert (source, destination, relativePath, settings, log);
    }
    catch (const std::bad_alloc&)
    {
        log (messages::couldNotReadFile (source));
        return { PresetOutcome::unreadable, std::nullopt };
    }
}

PresetResult convertPresetFile (const juce::File& source, const juce::File& target,
                                const ConversionSettings& settings, const LogSink& log)
{
    const auto folder = target.getParentDirectory();
    folder.createDirectory();
    DestinationTree destination (folder);
    return convertPresetFile (source, destination, target.getFileName(), settings, log);
}

} // namespace thorne
