#pragma once

#include "batch/PresetFile.h"
#include "files/platform/ThreadWithStack.h"

#include <chrono>
#include <memory>
#include <vector>

namespace thorne
{

/** What the batch logs and counts for one item of its walk, once every item before it is done. */
struct WalkedItem
{
    juce::StringArray lines;
    std::optional<PresetResult> result;           // for a preset file, once converted or failed
    DocumentPlace place = DocumentPlace::written; // where the preset's document goes
    juce::String keptLine; // for a document kept when it matches: the line logged instead of the rest
};

/** Converts preset files on threads of their own, each writing into its own branch of the destination,
    and gives back every item of the walk, with the lines its conversion logged, in the order the walk
    gave them. A preset is read, translated and written by one thread from start to end, so none of its
    memory moves between processors; one thread alone cannot keep a fast disk busy, and the threads
    share only the destination's folder, the writeback and the sample store. Samples are read through
    the batch's own store (each clicks folder listed once, when they come from the disk), each streamed
    into its document. Every wait of the caller's has a time-out, so that a file system
    that stops answering holds up only the threads that reach it, and those can be left behind. */
class ConversionWorkers
{
public:
    /** Starts the threads: more of them where the destination is kept in memory. */
    ConversionWorkers (DestinationTree& destination, const ConversionSettings& settings);

    /** Waits for the presets in hand, unless they were left behind, ends the threads, and hands what
        they wrote into back to the destination. */
    ~ConversionWorkers();

    /** Waits, no longer than asked, until a thread is free for another preset; true when one is. */
    bool waitForRoom (std::chrono::milliseconds longest);

    /** Hands the preset file to a free thread; the item holds the lines logged for it so far. */
    void convert (WalkedItem item, const juce::File& source, const juce::String& relativePath);

    /** An item the walk settled itself (an unreadable folder, say), passed on in its turn. */
    void pass (WalkedItem item);

    /** The items done whose predecessors are all done (or left behind), in the walk's order. */
    std::vector<WalkedItem> takeDone();

    /** Waits, no longer than asked, until every item given is done; true when all are. */
    bool waitForAll (std::chrono::milliseconds longest);

    /** Gives up the presets in hand that have not begun to be written, which a file system that has
        stopped answering holds up: they are never written, logged or counted, and their threads are
        left to end once it answers. A document being written is finished first. */
    void leaveHeldUp();

    /** Whether a thread could not have the memory for its own work (beyond a preset's). */
    bool ranOutOfMemory();

    struct Shared;

private:
    /** Waits for the presets in hand, unless they were left behind, and ends the threads. */
    void endThreads();

    DestinationTree& destination;
    std::shared_ptr<Shared> shared; // with the threads, which may outlive this once left behind
    std::vector<platform::ThreadWithStack> threads;

    JUCE_DECLARE_NON_COPYABLE (ConversionWorkers)
};

} // namespace thorne
