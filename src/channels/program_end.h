// Ending the program: the core throws ProgramEnd, which unwinds to main; main
// closes the files still open (keeping what was written) and exits.
#pragma once

#include <vector>

#include "messages/message.h"

namespace qorvex {

inline constexpr int kExitHandled = 0;
inline constexpr int kExitCancelled = 1;
inline constexpr int kExitFailed = 2;

struct ProgramEnd {
  int exitStatus;
  std::vector<Message> messages;  // why, one after the other; none when the user chose to stop
};

}  // namespace qorvex
