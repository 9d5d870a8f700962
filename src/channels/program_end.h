// Ending the program: the core throws ProgramEnd, which unwinds to main; main
// closes the files still open (keeping what was written) and exits.
#pragma once

#include <string>

namespace qorvex {

inline constexpr int kExitHandled = 0;
inline constexpr int kExitCancelled = 1;
inline constexpr int kExitFailed = 2;

struct ProgramEnd {
  int exitStatus;
  std::string message;  // CP932; empty when the user chose to stop
};

}  // namespace qorvex
