// The standard output as the sink of an output's bytes.
#pragma once

#include <string_view>

#include "channels/program_end.h"
#include "platform/byte_sink.h"
#include "platform/standard_stream.h"

namespace qorvex {

class StreamSink : public ByteSink {
 public:
  explicit StreamSink(StandardStreamBuffer& out) : out_(out) {}
  void Write(std::string_view bytes) override {
    out_.sputn(bytes.data(), std::ssize(bytes));
    EndIfLost();
  }
  void Flush() override {
    out_.pubsync();
    EndIfLost();
  }

 private:
  // Whether the reader has gone or the write failed, nothing more can reach
  // the reader: the run stops, and the end of the program tells which.
  void EndIfLost() const {
    if (out_.loss() != StreamLoss::kNone) throw StreamLost{};
  }

  StandardStreamBuffer& out_;
};

}  // namespace qorvex
