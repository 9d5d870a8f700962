// Where an output's bytes go: the standard output, or what a run over
// several directories holds of one directory until its turn.
#pragma once

#include <string_view>

namespace qorvex {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Appends `bytes`. A write that fails is not reported here: the sink keeps
  // the failure for Flush and drops every byte after it.
  virtual void Write(std::string_view bytes) = 0;
  // Hands on what is buffered; false when any write so far failed. The one
  // place that finishes the output asks this, so that no lost byte passes
  // for success.
  virtual bool Flush() = 0;
};

}  // namespace qorvex
