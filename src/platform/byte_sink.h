// Where an output's bytes go: the standard output, or what a run over
// several directories holds of one directory until its turn.
#pragma once

#include <string_view>

namespace qorvex {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Appends `bytes`. A write that the standard output lost (a full disk, a
  // pipe whose reader has gone) ends the run there: StreamLost
  // (channels/program_end.h).
  virtual void Write(std::string_view bytes) = 0;
  // Hands on what is buffered; a loss ends the run as in Write.
  virtual void Flush() = 0;
};

}  // namespace qorvex
