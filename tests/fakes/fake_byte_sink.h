// Keeps the bytes an output writes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/byte_sink.h"

namespace qorvex {

class FakeByteSink : public ByteSink {
 public:
  std::string bytes;
  int flushes = 0;
  // When set, called before each write is kept, where a test holds the
  // writer back.
  std::function<void()> beforeWrite;

  void Write(std::string_view data) override {
    if (beforeWrite) beforeWrite();
    bytes.append(data);
  }
  void Flush() override { ++flushes; }
};

}  // namespace qorvex
