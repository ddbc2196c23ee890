#include "batch/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace thorne
{

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Buffers up to 32 MiB (the most glibc allows) come from the heap, not from their own mappings, and
    // up to 64 MiB of free heap is kept. Setting these turns off glibc's own adjustment of both.
    mallopt (M_MMAP_THRESHOLD, 32 << 20);
    mallopt (M_TRIM_THRESHOLD, 64 << 20);
#endif
}

} // namespace thorne
