// Records the lines a list of matches sends, as "PATH:LINE:TEXT", and
// whether each came in the order a sink of selected lines asks.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/match_format.h"

namespace qorvex {

class FakeMatchFormat : public MatchFormat {
 public:
  // Not const: a test reads them after the run.
  mutable std::vector<std::string> lines;
  mutable std::vector<MatchedModule> modules;  // as each sink was made
  mutable bool broken = false;

  std::unique_ptr<SelectedLineSink> ForModule(const MatchedModule& module,
                                              ByteSink&) const override {
    modules.push_back(module);
    return std::make_unique<Lines>(*this, module.path);
  }

 private:
  class Lines : public SelectedLineSink {
   public:
    Lines(const FakeMatchFormat& owner, std::string path) : owner_(owner), path_(std::move(path)) {}
    void BeginLine(long long lineNumber) override {
      owner_.broken = owner_.broken || open_;
      open_ = true;
      owner_.lines.push_back(path_ + ":" + std::to_string(lineNumber) + ":");
    }
    void LinePart(std::string_view bytes) override {
      owner_.broken = owner_.broken || !open_ || bytes.empty();
      if (!owner_.lines.empty()) owner_.lines.back().append(bytes);
    }
    void EndLine() override {
      owner_.broken = owner_.broken || !open_;
      open_ = false;
    }

   private:
    const FakeMatchFormat& owner_;
    std::string path_;
    bool open_ = false;
  };
};

}  // namespace qorvex
