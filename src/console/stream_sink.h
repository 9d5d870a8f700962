// A stream (the standard output) as the sink of an output's bytes.
#pragma once

#include <ostream>
#include <string_view>

#include "platform/byte_sink.h"

namespace qorvex {

class StreamSink : public ByteSink {
 public:
  explicit StreamSink(std::ostream& out) : out_(out) {}
  void Write(std::string_view bytes) override {
    if (written_) written_ = static_cast<bool>(out_.write(bytes.data(), std::ssize(bytes)));
  }
  bool Flush() override {
    if (written_) written_ = static_cast<bool>(out_.flush());
    return written_;
  }

 private:
  std::ostream& out_;
  bool written_ = true;  // false from the first failed write on
};

}  // namespace qorvex
