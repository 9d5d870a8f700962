// A file as the sink of an output for tools (-o FILE): the bytes go to the
// new file that is to take FILE's place, in blocks, so that the many small
// pieces of a format cost no system call each.
#pragma once

#include <string>
#include <string_view>

#include "platform/byte_sink.h"
#include "platform/file_status.h"

namespace qorvex {

class OutputFile;

class FileSink : public ByteSink {
 public:
  // `file` stays the caller's, who closes or drops it.
  explicit FileSink(OutputFile& file) : file_(file) {}

  // A write that fails ends the run as a lost standard output does
  // (StreamLost), since a file with a gap in it is of no use to a tool;
  // failure() then says why, and every later write ends it again.
  void Write(std::string_view bytes) override;
  void Flush() override;

  // What went wrong with a write; ok while none did.
  const FileStatus& failure() const { return failure_; }

 private:
  void Hand(std::string_view bytes);

  OutputFile& file_;
  std::string held_;
  FileStatus failure_;
};

}  // namespace qorvex
