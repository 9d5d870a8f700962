#include "win32/heap_tuning.h"

namespace qorvex {

// The C runtime's heap on Windows is the system's heap, which takes none of
// glibc's settings; it is left as the system tunes it.
void TuneHeapForThreads() {}

}  // namespace qorvex
