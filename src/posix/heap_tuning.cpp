#include "posix/heap_tuning.h"

#include <malloc.h>

namespace qorvex {

// With its defaults, glibc grows a thread's heap a few pages at a time and
// hands freed pages back at once. Each of those steps takes the process's
// lock of its memory map for writing, which stops every other thread's page
// fault: with a worker a core reading modules, a run spent more time waiting
// on that lock than reading. Grown in large steps and kept, the heap is
// mapped once; the pages only count once touched, so the run's peak memory
// is what it uses, as before.
void TuneHeapForThreads() {
  mallopt(M_TOP_PAD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  // Buffers of a few hundred KiB come from the heap and are used again, not
  // mapped and unmapped each time.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
}

}  // namespace qorvex
