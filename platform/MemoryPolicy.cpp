#include "platform/MemoryPolicy.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace MemoryPolicy
{

void apply()
{
#ifdef __GLIBC__
    // Screen-sized buffers (backgrounds, decoded pictures and window buffers of 3 MB, transition
    // snapshots of 2.5 MB) come and go all flight long. By default the allocator raises its threshold
    // for separate mappings to the largest block it has freed, after which such buffers are carved from
    // the heap and their pages stay with the process once freed; and whether a widebody's passenger list
    // (about 1.8 MB of records) then comes from the heap or from a fresh mapping depends on what ran
    // before. A fixed threshold between the two sizes gives every screen-sized buffer its own mapping,
    // returned to the system when freed, and keeps the lists the crew re-reads in the heap.
    mallopt(M_MMAP_THRESHOLD, 2 * 1024 * 1024);
    // Fixing that threshold also fixes the one for giving the heap's free top back to the system at its
    // default of 128 KB, where the allocator's own rule keeps it at twice the mapping threshold. With
    // 128 KB, a passenger list or reply table freed at the top of the heap is returned and faulted in
    // again (about 400 pages) by the next read of the same list.
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
#endif
}

} // namespace MemoryPolicy
