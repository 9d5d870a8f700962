// What the opt-in options change in a run; the defaults are the design's.
#pragma once

#include "settings/settings_for_run.h"

namespace qorvex {

// --procedures: which lines open a procedure.
enum class Procedures {
  kSub,  // the default: a line that begins with "Sub "
  kAll,  // every kind, as ProcedureStart says
};

struct RunOptions {
  bool vbp = false;  // --vbp: VB 4 to 6 projects (*.vbp) beside the *.mak ones
  Procedures procedures = Procedures::kSub;
  SettingsForRun settings;  // --ext, --string, --auto-open, --no-dialog
};

}  // namespace qorvex
