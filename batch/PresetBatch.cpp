#include "batch/PresetBatch.h"

#include "batch/ConversionWorkers.h"
#include "batch/PresetFile.h"
#include "batch/PresetReadAhead.h"
#include "batch/PresetWalk.h"
#include "files/FolderWalk.h"
#include "files/platform/PathSyntax.h"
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

/** Logs and counts the items the workers are done with, in the walk's order. */
void logInOrder (ConversionWorkers& workers, const LogSink& log, BatchReport& report)
{
    for (const auto& item : workers.takeDone())
    {
        for (const auto& line : item.lines)
            log (line);

        if (item.result)
            count (*item.result, report);
    }
}

/** Every preset below the source, in the order of the walk. The destination is left out of the walk,
    so nothing this batch writes is read back as input. */
void convertEveryPreset (const juce::File& source, DestinationTree& destination,
                         const ConversionSettings& settings, const LogSink& log, BatchReport& report,
                         const StopRequest& stopRequested)
{
    ConversionWorkers workers (destination, settings);
    PresetReadAhead readAhead (source, destination.getHandle());
    size_t itemsWalked = 0;

    for (PresetWalk walk (source, destination.getHandle()); walk.next();)
    {
        readAhead.keepAheadOf (++itemsWalked);
        logInOrder (workers, log, report);

        if (stopRequested && stopRequested())
        {
            report.outcome = BatchOutcome::stopped;
            break;
        }

        const auto relativePath = walk.getRelativePath();
        WalkedItem item;

        if (walk.hasPresetName() && relativePath.isNotEmpty())
            item.lines.add (messages::converting (relativePath));

        if (walk.isUnreadable() || (walk.isFolder() && ! walk.hasExactName()))
        {
            item.lines.add (messages::couldNotReadFolder (walk.getFile()));
            ++report.presetsFailed;
            workers.pass (std::move (item));
            continue;
        }

        if (! walk.hasExactName())
        {
            item.lines.add (messages::couldNotReadFile (walk.getFile()));
            ++report.presetsFailed;
            workers.pass (std::move (item));
            continue;
        }

        // A folder named like a preset is recreated as a folder, so the presets below it have a place.
        if (walk.isFolder())
        {
            destination.makeFolder (relativePath);
            workers.pass (std::move (item));
            continue;
        }

        workers.convert (std::move (item), walk.getFile(), relativePath);
    }

    // A stopped batch, too, finishes the presets in hand and logs them.
    workers.waitForAll();
    logInOrder (workers, log, report);
}

/** Why the batch cannot run, asked of the destination held open; ran when it can. */
BatchOutcome refusalOf (const juce::File& source, const juce::File& destination, const DestinationTree& tree)
{
    if (! tree.isOpen())
        return destination.isDirectory() ? BatchOutcome::destinationUnreadable : BatchOutcome::folderMissing;

    const auto visible = countVisibleEntries (tree.getHandle());

    if (! visible)
        return BatchOutcome::destinationUnreadable;

    if (*visible != 0)
        return BatchOutcome::destinationNotEmpty;

    return source.isDirectory() ? BatchOutcome::ran : BatchOutcome::folderMissing;
}
} // namespace

BatchReport convertPresetTree (const juce::File& sourceAsGiven, const juce::File& destinationAsGiven,
                               const ConversionSettings& settings, const LogSink& log,
                               const StopRequest& stopRequested)
{
    const auto source = platform::withDotsResolved (sourceAsGiven);
    const auto destination = platform::withDotsResolved (destinationAsGiven);
    BatchReport report;

    // Opened once: its emptiness, its place in the walk and every write are asked of this one folder,
    // whatever its path names in the meantime.
    DestinationTree tree (destination);

    if (report.outcome = refusalOf (source, destination, tree); report.outcome != BatchOutcome::ran)
        return report;

    // The writeback ends before the sync, which then waits for every document, whether its writing
    // began or not; where each document is flushed on its own, the writeback has waited for them all.
    BackgroundWriteback writeback;
    tree.writeBackThrough (writeback);
    convertEveryPreset (source, tree, settings, log, report, stopRequested);
    const auto flushed = writeback.finish();

    // "done." promises that the presets are on the disk, not only in the system's cache.
    if (! tree.sync() || ! flushed)
    {
        report.syncFailed = true;
        log (messages::couldNotWriteFile (destination));
    }

    if (report.outcome != BatchOutcome::stopped)
        log (messages::done());

    return report;
}

} // namespace thorne
