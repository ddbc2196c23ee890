#pragma once

#include "batch/PresetBatch.h"
#include "panel/LogPiece.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

/** One batch on a thread of its own, of any mode (converting, or writing nothing), so that the window
    draws and answers while it runs. What the batch logs, how far it is and how it ended reach the
    message thread through the callbacks, in the batch's order and a few lines at a time, on a timer of
    the message thread's, so that the window draws and answers between them however fast the batch
    logs; none is called once the run is destroyed. How many presets there are is counted by a walk of
    its own, started once the batch has begun, so that it never holds up the first conversion. */
class BatchRun : private juce::Timer
{
public:
    struct Callbacks
    {
        std::function<void (const std::vector<LogPiece>& pieces)> logged;
        std::function<void (int done, int total)> progressed; // total is -1 while not known
        std::function<void (const thorne::BatchReport& report)> ended;
    };

    BatchRun (const juce::File& source, const juce::File& destination, thorne::ConversionSettings settings,
              thorne::StoppedBatchRule stoppedBatch, thorne::BatchMode mode, Callbacks callbacks);

    /** Stops the batch as stop() does and waits for it: the documents in hand are finished and synced. */
    ~BatchRun() override;

    /** Asks the batch to stop before its next item, as a stop signal stops the command line. */
    void stop() noexcept { stopRequested = true; }

private:
    void run (const juce::File& source, const juce::File& destination);
    void countPresets (const juce::File& source, const juce::File& destination);
    void timerCallback() override;
    void takeLogged (bool endsItem);

    const thorne::ConversionSettings settings;
    const thorne::StoppedBatchRule stoppedBatch;
    const thorne::BatchMode mode;
    const Callbacks callbacks;
    std::atomic<bool> stopRequested { false };
    std::atomic<bool> batchEnded { false };
    std::atomic<int> presetTotal { -1 };

    std::mutex lock; // guards what waits for the message thread
    std::vector<LogPiece> pendingPieces;
    std::optional<juce::String> lastLogged; // not yet known to be an item's lines or the batch's own
    int presetsDone = 0;
    std::optional<thorne::BatchReport> endReport;
    int shownDone = -1, shownTotal = -1; // what the message thread was last told

    std::thread counter;
    std::thread batch;

    JUCE_DECLARE_NON_COPYABLE (BatchRun)
};
