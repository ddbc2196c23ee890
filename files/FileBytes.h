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
    refused without waiting on it, so a stray special file in a library cannot stall a batch. Whether
    the file is there, what it is and how large it is are all asked of the file once opened, never of
    its path again. */
class FileReader
{
public:
    explicit FileReader (const juce::File& file);

    /** False when the file could not be opened or is not a regular file. */
    bool isOpen() const noexcept { return handle.isOpen(); }

    /** Whether nothing stands at the path (no such file, or no such folder on the way), or a folder
        does: what is looked for is not there, rather than there and unreadable. */
    bool foundNothing() const noexcept { return nothingThere; }

    /** Why the file could not be opened or the last read failed, as the system said it (nothing for a
        file that is not a regular one); done while nothing failed. */
    const Outcome& outcome() const noexcept { return failure; }

    /** The file's length when it was opened. */
    uint64_t getSize() const noexcept { return size; }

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
    uint64_t size = 0;
    bool nothingThere = false;
    Outcome failure;

    JUCE_DECLARE_NON_COPYABLE (FileReader)
};

} // namespace thorne
