#pragma once

#include "translation/PresetTranslation.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace thorne
{

enum class BatchOutcome
{
    ran,                          // the walk ran to its end and "done." was logged
    destinationNotEmpty,          // refused: the destination holds a visible entry; nothing was touched
    destinationUnreadable,        // refused: the destination cannot be listed; nothing was touched
    folderMissing,                // the source or the destination does not exist; nothing was touched
    destinationHoldsStoppedBatch, // refused: the destination holds only what a batch of this source
                                  // writes, and continuing it was not asked for; nothing was touched
    notAFileAtDocumentPlace,      // refused: something that is not a regular file (a link, a pipe, a
                                  // socket, a device, a folder) stands at a document's place, named by
                                  // entryNotAFile; nothing was touched
    nothingToVerify,              // refused: a verify pass's destination holds no visible entry
    // refused: another batch (of a window or the command line, of this process or another) is converting
    // into it, and holds it until it ends; nothing was touched
    destinationHeldByAnotherBatch,
    stopped // stopped on request between two items, for memory (see outOfMemory) or for a thread the
            // system would not start (whyThreadNotStarted): what was written is synced, no "done."
};

/** Whether a batch writes its documents, only tells what it would write (nothing made or written
    anywhere), or compares the documents there with what it would write. */
enum class BatchMode
{
    convert,
    dryRun,
    verify
};

/** What a batch did, for its caller to act on without reading the log. */
struct [[nodiscard]] BatchReport
{
    BatchOutcome outcome = BatchOutcome::ran;
    int presetsConverted = 0;        // in a verify pass, the presets whose documents match
    int presetsAlreadyConverted = 0; // a stopped batch continued: their documents there matched, left alone
    int presetsFailed = 0; // unreadable, not valid presets, or not written, or (a stopped batch continued)
                           // whose document there differs
    int foldersUnreadable = 0;  // of the source that the walk could not list or enter (the source itself
                                // among them), and in a verify pass those of the destination
    int presetsWithoutRoom = 0; // of those failed, the ones the destination had no room for (a full disk)
    int samplesSubstituted = 0;
    int samplesMissing = 0;        // not found, unreadable or too large
    bool syncFailed = false;       // the final sync reported lost data: nothing written can be trusted
    bool outOfMemory = false;      // stopped since memory failed outside one preset's conversion, logged so
    Outcome whyThreadNotStarted;   // failed, with the system's reason, when the batch stopped since a
                                   // thread of its own could not be started, logged so
    bool destinationMade = false;  // the destination did not exist and the batch made it
    Outcome whyDestinationNotMade; // the system's reason, when the batch could not make the destination
    Outcome whyUnreadable;         // the system's reason, when the destination was refused as unreadable
    juce::File entryNotAFile;      // what stands at a document's place, when refused for it

    // A dry run's documents: the bytes they would take, and the room they would take on the
    // destination's file system, each in whole blocks; the room the user has there (nothing when the
    // system cannot say), and whether it is less than they need.
    uint64_t documentBytes = 0, roomNeeded = 0;
    std::optional<uint64_t> destinationRoom;
    bool destinationTooSmall = false;

    // A verify pass's documents that do not match: their bytes differ (or cannot be read), none stands
    // at the place, or what stands there is not a regular file; and the visible entries of the
    // destination that no preset of the source makes.
    int documentsDiffering = 0, documentsMissing = 0, documentsNotAFile = 0, strayEntries = 0;

    /** The presets the batch is done with, converted or not, or left as they were. */
    int presetsDone() const noexcept
    {
        return presetsConverted + presetsFailed + presetsAlreadyConverted + documentsDiffering +
               documentsMissing + documentsNotAFile;
    }

    /** The number of "ERROR : " lines the batch logged: one for each failed preset and each unreadable
        folder, each sample that was not embedded, a failed final sync, and memory that ran out or a
        thread that could not be started (the presets below a folder the destination cannot hold
        share that folder's one line); in a verify pass, each document that does not match and each
        stray entry too. */
    int errorsLogged() const noexcept
    {
        return presetsFailed + foldersUnreadable + samplesMissing + (syncFailed ? 1 : 0) +
               (stoppedByFailure() ? 1 : 0) + documentsDiffering + documentsMissing + documentsNotAFile +
               strayEntries;
    }

    /** Whether the batch stopped since the system failed it (memory, a thread), not when asked to. */
    bool stoppedByFailure() const noexcept { return outOfMemory || ! whyThreadNotStarted; }
};

/** What a batch does with a destination that holds only what a batch of the same source writes (a
    batch stopped part-way, by a stop, a kill or a power cut): refuses it as one that is not empty, or
    continues it, converting only the presets whose documents are not there. */
enum class StoppedBatchRule
{
    refuse,
    continueIt
};

/** Asked before each item of a batch, and at least ten times a second while it waits; true once the
    batch is to stop. */
using StopRequest = std::function<bool()>;

/** Told the counts so far each time the batch has logged an item, on the batch's own thread. */
using BatchProgress = std::function<void (const BatchReport& soFar)>;

/** Converts every Thorne 1 preset below the source into a Thorne 2 preset at the same relative path
    below the destination. Logs "> converting <relative path>" for each item, the conversion's own
    messages after it, an "ERROR : " line for each folder that cannot be read where the walk meets it,
    and "done." at the end. Each item's lines reach the sink in one call, and progress is told after
    it; the batch's own lines after the walk (a failed sync, "done.") each in a call of their own. Both folders are taken with their "." and ".." steps resolved. A
    destination that does not exist is made when the folder above it exists (that folder only) and the
    source is a folder. A destination that is not empty, or cannot be listed, is refused before anything
    is logged or touched (as is one that another batch holds), but for one that holds only what a batch of this source writes, which is
    continued when the rule says so: each preset whose document there is a regular file holding exactly
    what the preset converts to now is logged "> already converted <relative path>" and left as it is
    (made lasting as a written one is); one that differs is the preset's "ERROR : " line naming it,
    never replaced, and the preset fails. A destination where anything but a regular file stands at a
    document's place is refused, naming it. Everything is written below the destination as it was opened when the batch
    began. A batch asked to stop finishes the documents in hand (one for each of its converting threads;
    those a file system holds up for seconds past the stop are left unwritten), syncs what it wrote and ends
    without "done."; so does a batch whose memory runs out anywhere but in one preset's conversion, or
    one that the system will not start a thread for, logging an "ERROR : " line instead. stopRequested is asked at least ten times a second, whatever the
    file systems do.

    The mode says where the documents go; every other decision is the same in each. A dry run makes
    and writes nothing, not even the destination. A verify pass writes nothing either: it needs a
    destination that holds something, logs "> verifying <relative path>" for each preset, compares each
    document there with what its preset converts to now, reading it a piece at a time, logs an
    "ERROR : " line for each that differs, is missing or is not a regular file, and one for each
    visible entry of the destination that no preset of the source makes, before "done.".

    A dry run takes a destination still to be made as the empty folder the batch would make; its
    report gives the bytes its documents would take and the room on the destination's file system,
    its samples opened but not read. */
BatchReport convertPresetTree (const juce::File& source, const juce::File& destination,
                               const ConversionSettings& settings, const LogSink& log,
                               const StopRequest& stopRequested = {}, const BatchProgress& progress = {},
                               StoppedBatchRule stoppedBatch = StoppedBatchRule::refuse,
                               BatchMode mode = BatchMode::convert);

} // namespace thorne
