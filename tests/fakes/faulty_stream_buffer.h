// A standard stream for tests: keeps the bytes it takes, and from the first
// write that holds a marker on loses everything, as the reader gone or a
// failure (a full disk) would. A held one takes bytes only when flushed, as
// the standard output does.
#pragma once

#include <string>
#include <utility>

#include "platform/standard_stream.h"

namespace qorvex {

struct StreamFault {
  std::string marker;  // empty: from the first write on
  StreamLoss loss = StreamLoss::kNone;
};

class FaultyStreamBuffer : public StandardStreamBuffer {
 public:
  explicit FaultyStreamBuffer(StreamFault fault = {}, bool held = false)
      : fault_(std::move(fault)), held_(held) {}

  std::string taken;

  StreamLoss loss() const override { return lost_; }
  std::string reason() const override { return "No space left on device"; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    if (held_) {
      pending_.append(data, size);
    } else {
      Take(std::string(data, size));
    }
    return lost_ == StreamLoss::kFailed ? 0 : size;
  }
  int sync() override {
    Take(std::exchange(pending_, {}));
    return lost_ == StreamLoss::kFailed ? -1 : 0;
  }

 private:
  void Take(const std::string& bytes) {
    if (bytes.empty() || lost_ != StreamLoss::kNone) return;
    if (fault_.loss != StreamLoss::kNone && bytes.find(fault_.marker) != std::string::npos) {
      lost_ = fault_.loss;
      return;
    }
    taken += bytes;
  }

  const StreamFault fault_;
  const bool held_;
  std::string pending_;
  StreamLoss lost_ = StreamLoss::kNone;
};

}  // namespace qorvex
