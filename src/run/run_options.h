// What the options beyond the original change in a run; the defaults are the
// original program's.
#pragma once

namespace qorvex {

struct RunOptions {
  bool vbp = false;  // --vbp: VB 4 to 6 projects (*.vbp) beside the *.mak ones
};

}  // namespace qorvex
