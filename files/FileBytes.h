#pragma once

#include "files/Outcome.h"
#include "files/platform/Platform.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <string>

namespace thorne
{

/** A regular file open for reading, read in pieces. Anything else (a pipe, a device, a folder) is
    refused without waiting on it, so a stray special file in a library cannot stall a batch. */
class FileReader
{
public:
    /** Opens the file; with when it last changed too only when asked (see platform::factsOf). */
    explicit FileReader (const juce::File& file, bool withModified = false);

    /** False when the file could not be opened or is not a regular file. */
    bool isOpen() const noexcept { return handle.isOpen(); }

    /** Why the file could not be opened or the last read failed, as the system said it (nothing for a
        file that is not a regular one); done while nothing failed. */
    const Outcome& outcome() const noexcept { return failure; }

    /** The file's length when it was opened. */
    uint64_t getSize() const noexcept { return facts.size; }

    /** What the system said of the file when it was opened. */
    const platform::FileFacts& getFacts() const noexcept { return facts; }

    /** What the system says of the file now; nothing when it cannot say. */
    std::optional<platform::FileFacts> factsNow() const { return platform::factsOf (handle.get(), true); }

    /** Reads on until the buffer is full or the file ends; the count read, or -1 on an error. */
    int64_t read (char* buffer, size_t length);

    /** The same at the offset from the file's start. */
    int64_t readAt (uint64_t offset, char* buffer, size_t length);

    /** Has the system start reading the whole file into its cache, without waiting for it. */
    void startReadingIn() const;

private:
    /** The count read, noting why when it is an error. */
    int64_t noted (int64_t got);

    platform::ScopedHandle handle;
    platform::FileFacts facts;
    Outcome failure;

    JUCE_DECLARE_NON_COPYABLE (FileReader)
};

/** What reading a whole file came to, with the system's reason when it could not be read. */
class FileReadResult
{
public:
    enum Kind
    {
        read,
        unreadable, // missing, not a regular file, or an error while opening or reading it
        tooLarge    // larger than the caller can take: nothing was read
    };

    FileReadResult (Kind k) noexcept
        : kind (k)
    {
    }

    /** Unreadable, for the reason the reader's last failure gave. */
    static FileReadResult unreadableAs (const FileReader& reader) noexcept
    {
        FileReadResult result (unreadable);
        result.why = reader.outcome() ? Outcome::failed() : reader.outcome();
        return result;
    }

    bool operator== (Kind k) const noexcept { return kind == k; }
    bool operator!= (Kind k) const noexcept { return kind != k; }

    /** Why the file could not be read, as the system said it; done unless unreadable. */
    const Outcome& outcome() const noexcept { return why; }

private:
    Kind kind;
    Outcome why;
};

} // namespace thorne
