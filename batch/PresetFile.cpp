#include "batch/PresetFile.h"

#include "files/CompleteFile.h"
#include "files/FileBytes.h"
#include "translation/Messages.h"
#include "translation/text/ThorneTwoWriter.h"

#include <limits>

namespace thorne
{

PresetResult convertPresetFile (const juce::File& source, const juce::File& target,
                                const ConversionSettings& settings, const LogSink& log,
                                BackgroundWriteback* writeback)
{
    std::string data;

    if (readFileBytes (source, data, std::numeric_limits<uint64_t>::max()) != FileReadResult::read)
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

    if (target.getParentDirectory().createDirectory().failed() ||
        ! writeCompleteFile (target, writeDocument, writeback))
    {
        log (messages::couldNotWriteFile (target));
        return { PresetOutcome::writeFailed, translation.clickSample };
    }

    return { PresetOutcome::converted, translation.clickSample };
}

} // namespace thorne
