#include "batch/PresetBatch.h"

#include "batch/ConversionWorkers.h"
#include "batch/DestinationQuestion.h"
#include "batch/PresetFile.h"
#include "batch/PresetWalkAhead.h"
#include "batch/StoppedBatch.h"
#include "files/DestinationListing.h"
#include "files/FolderWalk.h"
#include "files/ThreadStart.h"
#include "files/platform/PathSyntax.h"
#include "files/platform/Platform.h"
#include "translation/Messages.h"

#include <chrono>
#include <new>
#include <optional>
#include <string>
#include <unordered_set>

namespace thorne
{
namespace
{
// The longest the batch's own thread waits for anything at once before it logs what is done and
// looks for a stop again.
constexpr auto tick = std::chrono::milliseconds (100);

// How long a stopped batch waits for the presets in hand: a file system that holds one up for longer
// has stopped answering.
constexpr auto longestHeldUpAfterStop = std::chrono::seconds (2);

/** Where the mode sends each document made afresh. */
DocumentPlace placeFor (BatchMode mode)
{
    switch (mode)
    {
        case BatchMode::convert:
            return DocumentPlace::written;
        case BatchMode::dryRun:
            return DocumentPlace::counted;
        case BatchMode::verify:
            return DocumentPlace::compared;
    }

    return DocumentPlace::counted;
}

/** The first folder on the item's relative path whose name the destination's system cannot hold
    (on Windows "Kit." or "Kit:2"), as a path below the source; empty when there is none. */
juce::String folderNotHeldAbove (const juce::String& relativePath)
{
    const auto steps = platform::stepsOf (relativePath);
    juce::String folder;

    for (int i = 0; i + 1 < steps.size(); ++i)
    {
        folder << (i > 0 ? juce::File::getSeparatorString() : "") << steps[i];

        if (! platform::canHoldName (steps[i]))
            return folder;
    }

    return {};
}

/** What the batch does with what the destination is: run, or why not. A verify pass takes whatever
    a destination that is not empty holds; a batch of the source there is continued only when asked. */
BatchOutcome outcomeFor (const DestinationAnswer& answer, bool sourceIsFolder, StoppedBatchRule rule,
                         BatchMode mode)
{
    const auto verifying = mode == BatchMode::verify;

    switch (answer.state)
    {
        case DestinationState::empty:
            return ! sourceIsFolder ? BatchOutcome::folderMissing
                   : verifying      ? BatchOutcome::nothingToVerify
                                    : BatchOutcome::ran;
        case DestinationState::toBeMade:
            return BatchOutcome::ran;
        case DestinationState::notEmpty:
            return verifying && sourceIsFolder ? BatchOutcome::ran : BatchOutcome::destinationNotEmpty;
        case DestinationState::notAFileAtDocumentPlace:
            return verifying ? BatchOutcome::ran : BatchOutcome::notAFileAtDocumentPlace;
        case DestinationState::stoppedBatch:
        case DestinationState::wholeBatch:
            return verifying || rule == StoppedBatchRule::continueIt
                           ? BatchOutcome::ran
                           : BatchOutcome::destinationHoldsStoppedBatch;
        case DestinationState::heldByAnotherBatch:
            return BatchOutcome::destinationHeldByAnotherBatch;
        case DestinationState::unreadable:
            return BatchOutcome::destinationUnreadable;
        case DestinationState::notWritable:
        case DestinationState::parentNotWritable:
        case DestinationState::insideSource:
        case DestinationState::sourceInside:
        case DestinationState::parentMissing:
        case DestinationState::notAFolder:
            break;
    }

    return BatchOutcome::folderMissing;
}

/** The room on the destination's file system, or for a destination still to be made on that of the
    folder above it: asked of a folder opened to read, so that nothing is opened to write. */
std::optional<platform::Room> roomFor (const DestinationTree& tree, const juce::File& destination)
{
    if (tree.isOpen())
        return platform::roomOn (tree.getHandle());

    const platform::ScopedHandle above (platform::openToRead (destination.getParentDirectory()));
    return above.isOpen() ? platform::roomOn (above.get()) : std::nullopt;
}

/** A batch as it runs: what it tells (its log, and its counts after each item), where its documents
    go, with the block of the file system a dry run counts them in, and its report, filled in as it
    goes. */
class Batch
{
public:
    Batch (const ConversionSettings& conversion, const LogSink& logSink, const BatchProgress& progressSink,
           BatchMode batchMode, const StopRequest& stop)
        : settings (conversion)
        , log (logSink)
        , progress (progressSink)
        , mode (batchMode)
        , stopRequested (stop)
    {
    }

    /** Runs the batch to its end, a stop or the first failure that stops it, and says what it did. */
    BatchReport run (const juce::File& source, const juce::File& destination, StoppedBatchRule rule)
    {
        // Made while there is memory: the line that says there is none must not need any.
        const auto outOfMemory = messages::outOfMemory();

        try
        {
            runBatch (source, destination, rule);
        }
        catch (const std::bad_alloc&)
        {
            stopForMemory();
        }
        catch (const ThreadNotStarted& refused)
        {
            stopForThread (refused);
        }

        try
        {
            if (report.outOfMemory)
                log (outOfMemory);
            else if (! report.whyThreadNotStarted)
                log (messages::threadNotStarted (report.whyThreadNotStarted));
        }
        catch (const std::bad_alloc&)
        {
        }

        return report;
    }

private:
    /** Counts a preset that could not be written, and whether it was for want of room. */
    void countNotWritten (const Outcome& why)
    {
        ++report.presetsFailed;
        report.presetsWithoutRoom += platform::meansNoRoom (why.reason()) ? 1 : 0;
    }

    /** Counts an item's preset. A document kept from a stopped batch counts as already converted, and
        its sample as nothing: it was counted by the batch that wrote it. */
    void count (const WalkedItem& item)
    {
        const auto& result = *item.result;

        if (item.keptLine.isNotEmpty() && result.outcome == PresetOutcome::converted)
        {
            ++report.presetsAlreadyConverted;
            return;
        }

        // A file takes the room of its last block whole.
        report.documentBytes += result.documentBytes;
        report.roomNeeded += (result.documentBytes + blockSize - 1) / blockSize * blockSize;

        // A verify pass counts what does not match by what it found; a batch that writes, as a failure.
        const auto verifying = mode == BatchMode::verify;

        switch (result.outcome)
        {
            case PresetOutcome::converted:
                ++report.presetsConverted;
                break;
            case PresetOutcome::documentDiffers:
                ++(verifying ? report.documentsDiffering : report.presetsFailed);
                break;
            case PresetOutcome::documentMissing:
                ++(verifying ? report.documentsMissing : report.presetsFailed);
                break;
            case PresetOutcome::documentNotAFile:
                ++(verifying ? report.documentsNotAFile : report.presetsFailed);
                break;
            case PresetOutcome::unreadable:
            case PresetOutcome::notAPreset:
                ++report.presetsFailed;
                break;
            case PresetOutcome::writeFailed:
                countNotWritten (result.whyNotWritten);
                break;
        }

        // A substitute counts as found; a sample that was not embedded, for whatever reason, as missing.
        if (result.clickSample == ClickSampleOutcome::substituted)
            ++report.samplesSubstituted;
        else if (result.clickSample.has_value() && result.clickSample != ClickSampleOutcome::embedded)
            ++report.samplesMissing;
    }

    // The first failure that stops the batch is the one its last line tells.
    void stopForMemory()
    {
        report.outcome = BatchOutcome::stopped;
        if (! report.stoppedByFailure())
            report.outOfMemory = true;
    }

    void stopForThread (const ThreadNotStarted& refused)
    {
        if (! report.stoppedByFailure())
            report.whyThreadNotStarted = refused.why;
        report.outcome = BatchOutcome::stopped;
    }

    /** Logs and counts the items the workers are done with, in the walk's order. */
    void logInOrder (ConversionWorkers& workers)
    {
        for (auto& item : workers.takeDone())
        {
            // A document that matched is kept, as a stopped batch left it: only that is said of it.
            if (item.keptLine.isNotEmpty() && item.result && item.result->outcome == PresetOutcome::converted)
                item.lines = juce::StringArray (item.keptLine);

            // In one piece, so that a reader of the log can tell one item's lines from the next one's.
            if (! item.lines.isEmpty())
                log (item.lines.joinIntoString ({}));

            if (item.result)
                count (item);

            if (progress)
                progress (report);
        }
    }

    /** Hands one item of the walk to the workers, or settles it itself. */
    void handOver (const WalkedEntry& walk, DestinationTree& destination, ConversionWorkers& workers)
    {
        const auto& relativePath = walk.relativePath;
        WalkedItem item;

        // A document there is the earlier batch's, complete: it is kept only when it is what the
        // preset converts to now, and never replaced.
        if (! walk.folder && ! walk.unreadable && walk.exactName && ! documentsThere.empty() &&
            documentsThere.count (relativePath.toStdString()) != 0)
        {
            item.lines.add (messages::converting (relativePath));
            item.keptLine = messages::alreadyConverted (relativePath);

            // Keeping a document makes it lasting, which a dry run leaves alone: it only compares.
            item.place = mode == BatchMode::dryRun ? DocumentPlace::compared : DocumentPlace::kept;
            workers.convert (std::move (item), walk.file, relativePath);
            return;
        }

        if (walk.presetName && relativePath.isNotEmpty())
            item.lines.add (mode == BatchMode::verify ? messages::verifying (relativePath)
                                                      : messages::converting (relativePath));

        if (walk.unreadable || (walk.folder && ! walk.exactName))
        {
            item.lines.add (messages::couldNotReadFolder (walk.file, walk.whyUnreadable));
            ++report.foldersUnreadable;
            workers.pass (std::move (item));
            return;
        }

        if (! walk.exactName)
        {
            item.lines.add (messages::couldNotReadFile (walk.file));
            ++report.presetsFailed;
            workers.pass (std::move (item));
            return;
        }

        // Below a folder the destination cannot hold, nothing is made: its presets fail, and the folder
        // is named once, at the first of them.
        if (const auto notHeld = folderNotHeldAbove (relativePath); notHeld.isNotEmpty() && ! walk.folder)
        {
            if (notHeld != folderRefused)
                item.lines.add (messages::couldNotWriteFile (destination.fileAt (notHeld)));

            folderRefused = notHeld;
            ++report.presetsFailed;
            workers.pass (std::move (item));
            return;
        }

        // A folder named like a preset is recreated as a folder, so the presets below it have a place.
        if (walk.folder)
        {
            if (const auto made =
                        mode == BatchMode::convert ? destination.makeFolder (relativePath) : Outcome();
                ! made)
            {
                item.lines.add (messages::couldNotWriteFile (destination.fileAt (relativePath), made));
                countNotWritten (made);
            }

            workers.pass (std::move (item));
            return;
        }

        item.place = placeFor (mode);
        workers.convert (std::move (item), walk.file, relativePath);
    }

    /** Walks the source and hands over every item, until the walk ends or a stop is asked for. The
        batch's own thread waits for nothing longer than a tick, so that a file system that stops
        answering does not keep it from logging what is done, nor from hearing a stop. */
    void walkAndHandOver (PresetWalkAhead& walk, DestinationTree& destination, ConversionWorkers& workers)
    {
        for (;;)
        {
            logInOrder (workers);

            if (stopRequested && stopRequested())
            {
                report.outcome = BatchOutcome::stopped;
                return;
            }

            // Memory that a thread of the batch could not have ends the batch as memory failing here does.
            if (workers.ranOutOfMemory())
                throw std::bad_alloc();

            if (! workers.waitForRoom (tick))
                continue;

            auto step = walk.next (tick);

            switch (step.next)
            {
                case PresetWalkAhead::Next::notYet:
                    continue;
                case PresetWalkAhead::Next::outOfMemory:
                    throw std::bad_alloc();
                case PresetWalkAhead::Next::ended:
                    return;
                case PresetWalkAhead::Next::item:
                    handOver (step.entry, destination, workers);
            }
        }
    }

    /** Waits for the presets in hand and logs them, however the batch ends. Once a stop is asked for,
        those that a file system holds up for longer than a while are left behind. */
    void finishInHand (ConversionWorkers& workers)
    {
        std::optional<std::chrono::steady_clock::time_point> stopped;

        while (! workers.waitForAll (tick))
        {
            logInOrder (workers);

            if (! stopped && stopRequested && stopRequested())
            {
                stopped = std::chrono::steady_clock::now();
                report.outcome = report.outcome == BatchOutcome::ran ? BatchOutcome::stopped : report.outcome;
            }

            if (stopped && std::chrono::steady_clock::now() - *stopped > longestHeldUpAfterStop)
            {
                workers.leaveHeldUp();
                break;
            }
        }

        logInOrder (workers);
    }

    /** Every preset below the source, in the order of the walk. The destination is left out of the
        walk, so nothing this batch writes is read back as input. Memory that cannot be had, anywhere but
        in one preset's own conversion, and a thread the system will not start end the batch as a stop
        does. */
    void convertEveryPreset (const juce::File& source, DestinationTree& destination)
    {
        ConversionWorkers workers (destination, settings);

        try
        {
            PresetWalkAhead walk (source, destination.getHandle());
            walkAndHandOver (walk, destination, workers);
        }
        catch (const std::bad_alloc&)
        {
            stopForMemory();
        }
        catch (const ThreadNotStarted& refused)
        {
            stopForThread (refused);
        }

        try
        {
            finishInHand (workers);
        }
        catch (const std::bad_alloc&)
        {
            stopForMemory();
        }
    }

    /** A verify pass's lines for the entries of the destination that no preset of the source makes,
        each counted; an unreadable folder of the destination is told as the walk tells one of the
        source. */
    void logStrayEntries (const juce::File& source, const DestinationTree& tree)
    {
        const auto listed =
                visitStrayEntries (source, tree,
                                   [&] (const DestinationEntry& entry)
                                   {
                                       juce::StringArray steps;
                                       for (const auto& step : entry.steps)
                                           steps.add (juce::String::fromUTF8 (step.c_str()));

                                       log (messages::strayEntry (tree.fileAt (
                                               steps.joinIntoString (juce::File::getSeparatorString()))));
                                       ++report.strayEntries;
                                   });

        if (! listed)
        {
            log (messages::couldNotReadFolder (tree.fileAt ({}), listed));
            ++report.foldersUnreadable;
        }
    }

    /** The batch, its report filled in as it goes. */
    void runBatch (const juce::File& sourceAsGiven, const juce::File& destinationAsGiven,
                   StoppedBatchRule rule)
    {
        const auto source = platform::withDotsResolved (sourceAsGiven);
        const auto destination = platform::withDotsResolved (destinationAsGiven);
        const auto writes = mode == BatchMode::convert;
        const auto sourceIsFolder = platform::isFolderAt (source);

        // A new folder can be typed in as the destination, as cp -r and rsync make theirs; never for a
        // batch that cannot run from its source, nor one that writes nothing.
        if (writes && sourceIsFolder && canMakeFolder (destination))
        {
            report.whyDestinationNotMade = makeFolderIfMissing (destination);
            report.destinationMade = (bool) report.whyDestinationNotMade;
        }

        // Opened once: its emptiness, its place in the walk and every write are asked of this one
        // folder, whatever its path names in the meantime. A batch that writes holds it from here on.
        DestinationTree tree (destination);

        // A dry run takes a destination still to be made as the empty folder the batch would make.
        const auto dryRun = mode == BatchMode::dryRun;
        auto answer =
                dryRun && ! tree.isOpen() && sourceIsFolder && canMakeFolder (destination)
                        ? DestinationAnswer::of (DestinationState::toBeMade)
                        : whatDestinationIs (source, destination, tree, writes,
                                             mode == BatchMode::verify ? DestinationDepth::onlyWhetherEmpty
                                                                       : DestinationDepth::whatItHolds);
        report.whyUnreadable = answer.state == DestinationState::unreadable ? answer.why : Outcome();
        report.entryNotAFile = answer.entryNotAFile;

        if (report.outcome = outcomeFor (answer, sourceIsFolder, rule, mode);
            report.outcome != BatchOutcome::ran)
            return;

        // Only a batch continued takes the documents there; a verify pass compares each as it comes.
        if (mode != BatchMode::verify)
            documentsThere = std::move (answer.documentsThere);

        const auto room = dryRun ? roomFor (tree, destination) : std::nullopt;

        if (room)
        {
            report.destinationRoom = room->bytesFree;
            blockSize = room->blockSize;
        }

        // The writeback ends before the sync, which then waits for every document, whether its writing
        // began or not; where each document is flushed on its own, the writeback has waited for them
        // all. A batch that writes nothing has nothing for either to do.
        BackgroundWriteback writeback (writes ? tree.getDurability().eachDocument
                                              : platform::Durability::EachDocument::leftAlone);
        if (writes)
            tree.writeBackThrough (writeback);

        convertEveryPreset (source, tree);
        const auto flushed = writeback.finish();

        if (mode == BatchMode::verify && report.outcome == BatchOutcome::ran)
            logStrayEntries (source, tree);

        // "done." promises that the presets are on the disk, not only in the system's cache: the
        // documents written, and those kept from a stopped batch.
        if (const auto synced = writes ? tree.sync() : Outcome(); ! synced || ! flushed)
        {
            report.syncFailed = true;
            log (messages::couldNotWriteFile (destination, ! synced ? synced : flushed));
        }

        report.destinationTooSmall = room && report.roomNeeded > room->bytesFree;

        if (report.outcome == BatchOutcome::ran)
            log (messages::done());
    }

    const ConversionSettings& settings;
    const LogSink& log;
    const BatchProgress& progress;
    const BatchMode mode;
    const StopRequest& stopRequested;
    uint64_t blockSize = 1;
    BatchReport report;

    // What the hand-over keeps between items: the presets whose documents a stopped batch left, and
    // the last folder the destination could not hold, named once for all the presets below it.
    std::unordered_set<std::string> documentsThere;
    juce::String folderRefused;
};
} // namespace

BatchReport convertPresetTree (const juce::File& source, const juce::File& destination,
                               const ConversionSettings& settings, const LogSink& log,
                               const StopRequest& stopRequested, const BatchProgress& progress,
                               StoppedBatchRule stoppedBatch, BatchMode mode)
{
    return Batch (settings, log, progress, mode, stopRequested).run (source, destination, stoppedBatch);
}

} // namespace thorne
