// A file open for writing whose lines collect in a buffer and reach the file
// in large blocks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace qorvex {

class LineOutput {
 public:
  explicit LineOutput(std::unique_ptr<OutputFile> file);
  // Stores what is still buffered; a failure here can no longer be reported.
  ~LineOutput();

  // Appends `text` and CR LF.
  FileStatus WriteLine(std::string_view text);
  // Appends `text` alone.
  FileStatus Write(std::string_view text);
  // Stores the buffer and closes the file.
  FileStatus Close();

 private:
  FileStatus Flush();

  std::unique_ptr<OutputFile> file_;
  std::string buffer_;
};

}  // namespace qorvex
