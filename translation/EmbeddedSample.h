#pragma once

#include "files/FileBytes.h"
#include "files/TextSink.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace thorne
{

/** Reads a click sample straight into the text that embeds it (MemoryBlock Base64), a piece at a time,
    so that embedding a sample takes about a third more memory than its size rather than more than twice
    it. Reads up to the length the file had when opened; a file that shrinks meanwhile gives what was
    there. A sample whose size the text's 32-bit count cannot hold is too large; one whose text cannot
    be allocated is unreadable, like one that fails to read. */
FileReadResult readEmbeddedSample (const juce::File& sample, juce::String& text);

/** Keeps, for the thread that makes it and until it is destroyed, the memory samples are read and
    encoded in, so that a thread that reads one sample after another (a batch's) does not take that
    memory afresh for each: a thread without one takes it for each sample. Made by the thread's own work
    rather than kept by the thread itself: MinGW's runtime may free a thread's thread_local storage
    before it destroys the objects held there, so that one which owns memory crashes its thread as the
    thread ends, now and then. One made while another lives on the thread leaves the first in use. */
class SampleBuffersOfThisThread
{
public:
    SampleBuffersOfThisThread();
    ~SampleBuffersOfThisThread();

    SampleBuffersOfThisThread (const SampleBuffersOfThisThread&) = delete;
    SampleBuffersOfThisThread& operator= (const SampleBuffersOfThisThread&) = delete;

    struct Buffers;

private:
    std::unique_ptr<Buffers> owned; // none when another was in use on the thread already
};

/** Where a sample's text is written. */
enum class TextStorage
{
    reused,  // the storage of the thread's previous text, once its document has let go of it (with
             // SampleBuffersOfThisThread; otherwise as ofItsOwn)
    ofItsOwn // new storage of exactly the text's size: for a text that is kept after its document
};

/** The same from a sample already open, read from where the reader stands. */
FileReadResult readEmbeddedSample (FileReader& reader, juce::String& text,
                                   TextStorage storage = TextStorage::reused);

/** Whether a sample of this size is embedded by streaming it into its document as the document is
    written (writeEmbeddedSample), rather than held whole: one whose text is larger than a few
    megabytes, so that the memory a document takes does not grow with its sample. Its text's length is
    known before its first byte is read (the count, ".", and 8n/6 characters rounded up). */
bool streamsWhenEmbedded (uint64_t size) noexcept;

/** Writes the embedded text of the sample open in the reader into the sink, a piece at a time: the
    count for the size the file had when opened, then its characters. The number of bytes written, or
    nothing when the sample could not be read whole (an error part-way, or a file that ended before
    that size): what was written is then not its text. */
std::optional<size_t> writeEmbeddedSample (FileReader& reader, TextSink& sink);

} // namespace thorne
