// A file open for reading, cut into lines through a large buffer so that a
// line costs one memchr, not a system call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace qorvex {

class LineInput {
 public:
  explicit LineInput(std::unique_ptr<InputFile> file);

  // Whether no byte is left; refills the buffer to find out.
  FileStatus AtEnd(bool* atEnd);

  // The next line without its end. CR LF and a lone LF end a line; a lone CR
  // is an ordinary byte. A last line without an end is given whole.
  FileStatus ReadLine(std::string& line);

  FileStatus Close();

 private:
  FileStatus Refill();

  std::unique_ptr<InputFile> file_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace qorvex
