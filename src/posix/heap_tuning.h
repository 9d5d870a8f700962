// How the C library's heap serves a run that allocates on many threads.
#pragma once

namespace qorvex {

// Called once, before any thread starts.
void TuneHeapForThreads();

}  // namespace qorvex
