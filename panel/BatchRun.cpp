#include "panel/BatchRun.h"

#include "batch/PresetCount.h"
#include "files/ThreadStart.h"
#include "translation/Messages.h"

namespace
{
// How often, and how much of the log at most, the message thread takes: a batch that logs faster than
// the pane takes text (a slow machine, a sanitized build) must not hold the window up for its whole
// backlog at once. JUCE's message queue runs every message posted while it runs before the window's
// own events, so the hand-over waits for a timer rather than posting itself again. Some 250 lines a
// turn, 100 turns a second: far more than a batch logs.
constexpr int handOverMilliseconds = 10;
constexpr int longestHandOver = 8 << 10;

/** Takes whole pieces from the front, up to about longestHandOver characters, and at least one. */
std::vector<LogPiece> takePieces (std::vector<LogPiece>& pieces)
{
    size_t count = 0;

    for (int characters = 0; count < pieces.size() && (count == 0 || characters < longestHandOver); ++count)
        characters += pieces[count].text.length();

    std::vector<LogPiece> taken (std::make_move_iterator (pieces.begin()),
                                 std::make_move_iterator (pieces.begin() + (std::ptrdiff_t) count));
    pieces.erase (pieces.begin(), pieces.begin() + (std::ptrdiff_t) count);
    return taken;
}
} // namespace

BatchRun::BatchRun (const juce::File& source, const juce::File& destination,
                    thorne::ConversionSettings conversionSettings, thorne::StoppedBatchRule stoppedBatchRule,
                    thorne::BatchMode batchMode, Callbacks batchCallbacks)
    : settings (std::move (conversionSettings))
    , stoppedBatch (stoppedBatchRule)
    , mode (batchMode)
    , callbacks (std::move (batchCallbacks))
{
    // A batch that the system will not start a thread for ends at once, as one whose own threads it
    // would not start ends.
    try
    {
        batch = thorne::startThread ([this, source, destination] { run (source, destination); });
    }
    catch (const thorne::ThreadNotStarted& refused)
    {
        pendingPieces.push_back ({ thorne::messages::threadNotStarted (refused.why), false });
        endReport.emplace();
        endReport->outcome = thorne::BatchOutcome::stopped;
        endReport->whyThreadNotStarted = refused.why;
    }

    startTimer (handOverMilliseconds);
}

BatchRun::~BatchRun()
{
    stop();
    if (batch.joinable())
        batch.join();
    stopTimer();
}

void BatchRun::run (const juce::File& source, const juce::File& destination)
{
    // The batch tells its progress right after each item's lines, which are one text: a text followed
    // by another text is a line of the batch's own.
    const auto log = [this] (const juce::String& text)
    {
        const std::scoped_lock hold (lock);
        takeLogged (false);
        lastLogged = text;
    };

    // The count begins with the batch's first item: by then the batch has made the destination and
    // holds it, so the count leaves it out as the batch does.
    const auto progress = [this, source, destination] (const thorne::BatchReport& soFar)
    {
        // Without a thread for the count, the progress goes without a total until one can be had.
        if (! counter.joinable())
        {
            try
            {
                counter = thorne::startThread ([this, source, destination]
                                               { countPresets (source, destination); });
            }
            catch (const thorne::ThreadNotStarted&)
            {
            }
        }

        const std::scoped_lock hold (lock);
        takeLogged (true);
        presetsDone = soFar.presetsDone();
    };

    const auto report = thorne::convertPresetTree (
            source, destination, settings, log, [this] { return stopRequested.load(); }, progress,
            stoppedBatch, mode);
    batchEnded = true;

    if (counter.joinable())
        counter.join();

    const std::scoped_lock hold (lock);
    takeLogged (false);
    endReport = report;
}

void BatchRun::takeLogged (bool endsItem)
{
    if (lastLogged)
        pendingPieces.push_back ({ std::move (*lastLogged), endsItem });

    lastLogged.reset();
}

void BatchRun::countPresets (const juce::File& source, const juce::File& destination)
{
    const auto total = thorne::countPresets (source, destination,
                                             [this] { return stopRequested.load() || batchEnded.load(); });

    if (total >= 0)
        presetTotal = total;
}

void BatchRun::timerCallback()
{
    std::vector<LogPiece> pieces;
    int done = 0;
    std::optional<thorne::BatchReport> report;
    {
        const std::scoped_lock hold (lock);
        pieces = takePieces (pendingPieces);
        done = presetsDone;

        // The end comes after the last of the log.
        if (pendingPieces.empty())
            std::swap (report, endReport);
    }

    if (report)
        stopTimer();

    if (! pieces.empty())
        callbacks.logged (pieces);

    if (const auto total = presetTotal.load(); done != shownDone || total != shownTotal)
    {
        shownDone = done;
        shownTotal = total;
        callbacks.progressed (done, total);
    }

    if (report)
        callbacks.ended (*report);
}
