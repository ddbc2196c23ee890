#pragma once

namespace thorne
{

/** Asks the C library to keep the memory a preset frees for the next one, rather than give it back to
    the system and take fresh pages again. A batch allocates and frees a few buffers the size of each
    sample, preset after preset; fresh pages cost a fault each (microseconds on virtual machines), which
    added a sixth to a batch's time. The memory kept is bounded by what the largest preset needs. */
void keepFreedMemoryForReuse();

} // namespace thorne
