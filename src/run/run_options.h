// What the opt-in options change in a run; the defaults are the design's.
#pragma once

#include <chrono>
#include <cstddef>

#include "settings/settings_for_run.h"

namespace qorvex {

struct HeldBytesMeter;

// --procedures: which lines open a procedure.
enum class Procedures {
  kSub,  // the default: a line that begins with "Sub "
  kAll,  // every kind, as ProcedureStart says
};

// The default number of readers stops here: past it the one thread that
// writes the listing sets the pace, and more readers only make it wait for
// the memory map they all fault into (a project of 186 MB on 15 cores:
// 9.8 ms with 8 readers, 12.7 ms with 15).
inline constexpr int kMostReadersByDefault = 8;

struct RunOptions {
  bool vbp = false;  // --vbp: VB 4 to 6 projects (*.vbp) beside the *.mak ones
  Procedures procedures = Procedures::kSub;
  SettingsForRun settings;  // --ext, --string, --auto-open, --no-dialog
  // --threads: the threads that read a project's modules ahead of the one
  // that writes; 1 reads each module at its turn, on the writing thread.
  int threads = 1;
  // With the default threads, the cores the run may use, which the last
  // directories run side by side share among them as the others finish
  // (ThreadsForDirectory); 0 when --threads was given.
  int cores = 0;
  // The main thread reads the first modules alone, at their turn, for at
  // most this long (or a number of lines) before it starts the workers: a
  // project read in less needs none, and starting them (and waiting for them
  // to be scheduled) would cost more than they save.
  std::chrono::microseconds aloneFor{2000};
  // The most the workers hold of modules read and not yet written.
  std::size_t heldBudget = 16 * 1024 * 1024;
  HeldBytesMeter* heldMeter = nullptr;  // watches what they held, in tests
};

}  // namespace qorvex
