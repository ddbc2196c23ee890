#pragma once

#include "files/Outcome.h"

#include <cstddef>
#include <cstdint>

namespace thorne
{

/** A click sample as its store opened it, read a piece at a time however large it is. What the
    click-sample step decides (whether the sample is there, can be read, fits the embedded form) it
    takes from here, from the one opening, never from a second look at the sample's path. */
class SampleReader
{
public:
    virtual ~SampleReader() = default;

    /** Whether the sample is open: a regular file that opened for reading. */
    virtual bool isOpen() const = 0;

    /** Whether nothing stands at the place, or a folder does: the sample is to be looked for
        elsewhere, rather than reported as unreadable. */
    virtual bool foundNothing() const = 0;

    /** The sample's length when it was opened. */
    virtual uint64_t getSize() const = 0;

    /** Reads on until the buffer is full or the sample ends; the count read, or -1 on an error. */
    virtual int64_t read (char* buffer, size_t length) = 0;

    /** Why the sample could not be opened or the last read failed; done while nothing failed. */
    virtual Outcome outcome() const = 0;
};

} // namespace thorne
