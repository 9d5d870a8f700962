// A file open for reading, cut into lines through a large buffer so that a
// line costs one memchr, not a system call.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace qorvex {

class LineInput {
 public:
  explicit LineInput(std::unique_ptr<InputFile> file);

  // Whether no byte is left; refills the buffer to find out. Answers false
  // when reading failed, and failure() then says why.
  bool AtEnd(bool* atEnd) {
    if (begin_ != end_) {
      *atEnd = false;
      return true;
    }
    const bool ok = Refill();
    *atEnd = begin_ == end_;
    return ok;
  }

  // The next line without its end. CR LF and a lone LF end a line; a lone CR
  // is an ordinary byte. A last line without an end is given whole. Answers
  // false when reading failed.
  bool ReadLine(std::string& line) {
    const char* start = buffer_.data() + begin_;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    if (lf == nullptr) return ReadLineAcrossBlocks(line);
    const std::size_t length = lf - start;
    line.assign(start, length > 0 && lf[-1] == '\r' ? length - 1 : length);
    begin_ += length + 1;
    return true;
  }

  const FileStatus& failure() const { return failure_; }

  FileStatus Close();

 private:
  bool Refill();
  bool ReadLineAcrossBlocks(std::string& line);

  std::unique_ptr<InputFile> file_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  FileStatus failure_;
};

}  // namespace qorvex
