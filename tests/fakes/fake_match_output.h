// Records the lines --format=grep sends, as "PATH:LINE:TEXT", and whether
// each came to it in the order its protocol asks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/match_output.h"

namespace qorvex {

class FakeMatchOutput : public MatchOutput {
 public:
  std::vector<std::string> lines;
  bool broken = false;

  void BeginMatch(const std::string& path, long long lineNumber) override {
    broken = broken || open_;
    open_ = true;
    lines.push_back(path + ":" + std::to_string(lineNumber) + ":");
  }
  void MatchPart(std::string_view bytes) override {
    broken = broken || !open_ || bytes.empty();
    if (!lines.empty()) lines.back().append(bytes);
  }
  void EndMatch() override {
    broken = broken || !open_;
    open_ = false;
  }

 private:
  bool open_ = false;
};

}  // namespace qorvex
