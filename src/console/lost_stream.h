// The console's writes to the error stream, checked: what nobody could see
// must not pass for shown.
#pragma once

#include <ostream>

#include "channels/program_end.h"

namespace qorvex {

// Ends the run (StreamLost) when a write to `err` has failed, before a
// question waits for an answer to a text that never got out, or the run goes
// on as if its log had been kept. A pipe whose reader has gone takes the
// bytes as /dev/null would (platform/standard_stream.h): its stream stays
// good, and the run goes on.
inline void EndIfLost(const std::ostream& err) {
  if (err.bad()) throw StreamLost{};
}

}  // namespace qorvex
