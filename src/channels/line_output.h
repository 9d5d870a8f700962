// A file open for writing whose lines collect in a buffer and reach the file
// in large blocks.
#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace qorvex {

class LineOutput {
 public:
  explicit LineOutput(std::unique_ptr<OutputFile> file);
  // Stores what is still buffered; a failure here can no longer be reported.
  ~LineOutput();

  // Appends `text` and CR LF.
  FileStatus WriteLine(const std::string& text);
  // Stores the buffer and closes the file.
  FileStatus Close();

 private:
  FileStatus Flush();

  std::unique_ptr<OutputFile> file_;
  std::string buffer_;
};

}  // namespace qorvex
