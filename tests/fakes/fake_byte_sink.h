// Keeps the bytes an output writes.
#pragma once

#include <string>
#include <string_view>

#include "platform/byte_sink.h"

namespace qorvex {

class FakeByteSink : public ByteSink {
 public:
  std::string bytes;
  int flushes = 0;

  void Write(std::string_view data) override { bytes.append(data); }
  void Flush() override { ++flushes; }
};

}  // namespace qorvex
