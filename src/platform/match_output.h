// Where --format=grep sends the selected lines instead of a listing: one line
// PATH:LINE:TEXT each on the standard output, for editors and tools to jump
// from.
#pragma once

#include <string>
#include <string_view>

namespace qorvex {

class MatchOutput {
 public:
  virtual ~MatchOutput() = default;
  // A selected line: the path of its module (CP932, as FileSystem::ActualPath
  // gives it) and its number, then its bytes (CP932, without the line end) in
  // pieces, then EndMatch.
  virtual void BeginMatch(const std::string& path, long long lineNumber) = 0;
  virtual void MatchPart(std::string_view bytes) = 0;
  virtual void EndMatch() = 0;
};

}  // namespace qorvex
