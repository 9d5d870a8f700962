// A new file whose lines collect in a buffer and reach the file in large
// blocks; it takes the place of its name when it is closed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace qorvex {

class LineOutput {
 public:
  explicit LineOutput(std::unique_ptr<OutputFile> file);
  // Drops the file unless it was closed: only Close() puts it in place.
  ~LineOutput();

  // Appends `text` and CR LF.
  FileStatus WriteLine(std::string_view text);
  // Appends `text` alone.
  FileStatus Write(std::string_view text);
  // Starts the file over: what is buffered is dropped, never written, and
  // the next line goes to the beginning of the file (OutputFile::Rewind).
  FileStatus Rewind();
  // Stores the buffer, closes the file and puts it in place of its name.
  FileStatus Close();
  // Drops the file and what is buffered; the name is as it was.
  void Abandon();

 private:
  FileStatus Flush();

  std::unique_ptr<OutputFile> file_;
  std::string buffer_;
};

}  // namespace qorvex
