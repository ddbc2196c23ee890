#pragma once

#include "files/FileBytes.h"

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace thorne
{

/** The embedded texts of the click samples a batch has read, so that a sample named by many presets is
    read and encoded once: a text is given again for as long as its file is the same one (the same
    volume and number where the system tells them), with the same size and time of last change, when
    the sample is opened. The texts held take no more than the bound together, none more than an
    eighth of it; a larger sample is read afresh each time. A full cache keeps what it holds and
    makes room only from texts no preset has asked for lately: a library takes its samples in a cycle
    as often as not (a bank after another of the same kit), and a cache that let each new text push
    out the oldest would find nothing in it. A text is shared with the documents it is given to (JUCE
    strings count their users), so a text given again costs no memory. Safe to use from several
    threads; a thread that asks for a sample another is reading to keep waits for its text. */
class EncodedSampleCache
{
public:
    explicit EncodedSampleCache (size_t bound);

    /** The sample's embedded text, the one held when the file is unchanged since it was read; when asked,
        a sample that streamsWhenEmbedded names is given open instead, its text left empty. */
    FileReadResult read (const juce::File& sample, juce::String& text,
                         std::unique_ptr<FileReader>* streamed = nullptr);

    /** The bytes the texts held take. */
    size_t heldBytes() const;

private:
    struct Held
    {
        platform::FileFacts facts;
        juce::String text;
        size_t bytes = 0;
        uint64_t lastAsked = 0;
    };

    /** Whether no preset has asked for the text lately, so that it may make room; the lock is held. */
    bool isUnused (const Held& entry) const;

    /** Whether a text of this size would fit, once what no preset asked for lately is dropped; the lock
        is held. */
    bool hasRoomFor (size_t bytes) const;

    /** Keeps the text when it fits, after dropping what no preset asked for lately; the lock is held. */
    void keep (const juce::String& path, const platform::FileFacts& facts, const juce::String& text,
               size_t bytes);

    const size_t bound;
    mutable std::mutex lock;
    std::condition_variable readDone;  // a text that a thread was reading to keep is kept, or not
    std::map<juce::String, Held> held; // by the sample's full path
    std::set<juce::String> reading;    // samples a thread is reading to keep
    size_t heldTotal = 0;
    uint64_t asked = 0; // how many times a text was asked for, the clock of lastAsked
};

} // namespace thorne
