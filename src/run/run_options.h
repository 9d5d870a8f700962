// What the opt-in options change in a run; the defaults are the design's.
#pragma once

namespace qorvex {

class MatchOutput;

// --procedures: which lines open a procedure.
enum class Procedures {
  kSub,  // the default: a line that begins with "Sub "
  kAll,  // every kind, as ProcedureStart says
};

struct RunOptions {
  bool vbp = false;  // --vbp: VB 4 to 6 projects (*.vbp) beside the *.mak ones
  Procedures procedures = Procedures::kSub;
  // --format=grep: where the selected lines go instead of a listing. Nothing
  // on the disk changes then: no settings dialog, no listing, no viewer, and
  // missing or binary modules are reported, never asked about.
  MatchOutput* grep = nullptr;
};

}  // namespace qorvex
