#pragma once

#include "batch/PresetFile.h"
#include "batch/SampleMemory.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace thorne
{

/** What the batch logs and counts for one item of its walk, once every item before it is done. */
struct WalkedItem
{
    juce::StringArray lines;
    std::optional<PresetResult> result; // for a preset file, once converted or failed
};

/** Converts preset files on threads of their own, each writing into its own branch of the destination,
    and gives back every item of the walk, with the lines its conversion logged, in the order the walk
    gave them. A preset is read, translated and written by one thread from start to end, so none of its
    memory moves between processors; one thread alone cannot keep a fast disk busy, and the threads
    share only the destination's folder, the writeback and the sample store. Samples are read through
    the batch's own store (each clicks folder listed once, when they come from the disk) with the
    memory their texts take bounded. */
class ConversionWorkers
{
public:
    ConversionWorkers (DestinationTree& destination, const ConversionSettings& settings);

    /** Waits for the presets in hand, ends the threads, and hands what they wrote into back to the
        destination. */
    ~ConversionWorkers();

    /** Hands the preset file to a thread once one is free; the item holds the lines logged for it so far. */
    void convert (WalkedItem item, const juce::File& source, const juce::String& relativePath);

    /** An item the walk settled itself (an unreadable folder, say), passed on in its turn. */
    void pass (WalkedItem item);

    /** The items done whose predecessors are all done, in the walk's order. */
    std::vector<WalkedItem> takeDone();

    /** Waits until every item given is done. */
    void waitForAll();

private:
    struct Job
    {
        size_t index;
        WalkedItem item;
        juce::File source;
        juce::String relativePath;
    };

    void run (DestinationTree& branch);

    DestinationTree& destination;
    ClickSamplesWalkedOnce samplesOfThisBatch;
    SampleMemory sampleMemory;
    ConversionSettings settings; // reading samples through sampleMemory
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Job> queued;
    size_t busy = 0;                   // jobs being converted
    size_t given = 0;                  // items given, the next one's index
    size_t taken = 0;                  // items taken back, the next one's index
    std::map<size_t, WalkedItem> done; // by index, until taken
    bool stopping = false;
    std::vector<std::unique_ptr<DestinationTree>> branches;
    std::vector<std::thread> threads;

    JUCE_DECLARE_NON_COPYABLE (ConversionWorkers)
};

} // namespace thorne
