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

// A write to the standard output or error was lost (a full disk, a pipe
// whose reader has gone): the whole run stops there, every directory of a run
// over several, and a listing being written is dropped as after a failure.
// main, which checks both streams at its end, says why and gives the exit
// status.
struct StreamLost {};

}  // namespace qorvex
