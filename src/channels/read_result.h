// What one read of the line reader gives: a line of the file, the end of the
// file, or the failure to open it. The kind travels beside the text, so the
// bytes of a line are a line whatever they spell.
#pragma once

#include <string_view>

namespace qorvex {

class ReadResult {
 public:
  static ReadResult Line(std::string_view text) { return {Kind::kLine, text, 0}; }
  static ReadResult End() { return {Kind::kEnd, {}, 0}; }
  static ReadResult Error(int errorNumber) { return {Kind::kError, {}, errorNumber}; }

  bool isLine() const { return kind_ == Kind::kLine; }
  // The file has no further line; it has been closed and its slot removed.
  bool isEnd() const { return kind_ == Kind::kEnd; }
  // The file could not be opened; nothing of it is held.
  bool isError() const { return kind_ == Kind::kError; }

  // The line without its end, valid until the reader's next call; empty
  // unless isLine().
  std::string_view line() const { return line_; }
  // The system's reason as a Basic error number (53: no such file); 0 unless
  // isError().
  int errorNumber() const { return errorNumber_; }

 private:
  enum class Kind { kLine, kEnd, kError };
  ReadResult(Kind kind, std::string_view line, int errorNumber)
      : kind_(kind), line_(line), errorNumber_(errorNumber) {}

  Kind kind_;
  std::string_view line_;
  int errorNumber_;
};

}  // namespace qorvex
