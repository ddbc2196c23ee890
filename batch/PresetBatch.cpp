#include "batch/PresetBatch.h"

#include "batch/PresetFile.h"
#include "batch/PresetWalk.h"
#include "files/CompleteFile.h"
#include "translation/Messages.h"

namespace thorne
{
namespace
{
void count (const PresetResult& result, BatchReport& report)
{
    if (result.outcome == PresetOutcome::converted)
        ++report.presetsConverted;
    else
        ++report.presetsFailed;

    // A substitute counts as found; a sample that was not embedded, for whatever reason, as missing.
    if (result.clickSample == ClickSampleOutcome::substituted)
        ++report.samplesSubstituted;
    else if (result.clickSample.has_value() && result.clickSample != ClickSampleOutcome::embedded)
        ++report.samplesMissing;
}

/** Every preset below the source, in the order of the walk. The destination is left out of the walk,
    so nothing this batch writes is read back as input. */
void convertEveryPreset (const juce::File& source, const juce::File& destination,
                         const ConversionSettings& settings, const LogSink& log, BatchReport& report,
                         BackgroundWriteback& writeback)
{
    for (PresetWalk walk (source, destination); walk.next();)
    {
        const auto item = walk.getFile();
        const auto relativePath = item.getRelativePathFrom (source);
        log (messages::converting (relativePath));

        const auto target = destination.getChildFile (relativePath);

        // A folder named like a preset is recreated as a folder, so the presets below it have a place.
        if (walk.isFolder())
        {
            target.createDirectory();
            continue;
        }

        count (convertPresetFile (item, target, settings, log, &writeback), report);
    }
}
} // namespace

bool isEmptyDestination (const juce::File& destination)
{
    return destination.getNumberOfChildFiles (
                   juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*") == 0;
}

BatchReport convertPresetTree (const juce::File& source, const juce::File& destination,
                               const ConversionSettings& settings, const LogSink& log)
{
    BatchReport report;

    if (! isEmptyDestination (destination))
    {
        report.outcome = BatchOutcome::destinationNotEmpty;
        return report;
    }

    if (! source.exists() || ! destination.exists())
    {
        report.outcome = BatchOutcome::folderMissing;
        return report;
    }

    {
        // Ends before the sync, which then waits for every document, whether its writing began or not.
        BackgroundWriteback writeback;
        convertEveryPreset (source, destination, settings, log, report, writeback);
    }

    // "done." promises that the presets are on the disk, not only in the system's cache.
    if (! syncFileSystemOf (destination))
    {
        report.syncFailed = true;
        log (messages::couldNotWriteFile (destination));
    }

    log (messages::done());
    return report;
}

} // namespace thorne
