#include "channels/line_output.h"

namespace qorvex {
namespace {
// A write to a file costs a few microseconds besides its bytes (the file's
// times, its journal): in pieces of 64 KiB, a listing of 8.5 MB took the
// writing thread twice as long as in pieces of 256 KiB.
constexpr std::size_t kBufferSize = 256 * 1024;
}  // namespace

LineOutput::LineOutput(std::unique_ptr<OutputFile> file) : file_(std::move(file)) {
  buffer_.reserve(kBufferSize);
}

LineOutput::~LineOutput() { Abandon(); }

FileStatus LineOutput::Flush() {
  if (buffer_.empty()) return {};
  FileStatus s = file_->Write(buffer_.data(), buffer_.size());
  buffer_.clear();
  return s;
}

FileStatus LineOutput::WriteLine(std::string_view text) {
  buffer_.append(text);
  return Write("\r\n");
}

FileStatus LineOutput::Write(std::string_view text) {
  buffer_.append(text);
  // Checked after appending, so a block can exceed the limit: 65,535 bytes plus 10 go out as
  // 65,545.
  return buffer_.size() >= kBufferSize ? Flush() : FileStatus();
}

// The buffered lines belong to the pass being started over: written first,
// they would cost a write only for the next pass to overwrite them.
FileStatus LineOutput::Rewind() {
  buffer_.clear();
  return file_->Rewind();
}

FileStatus LineOutput::Close() {
  if (!file_) return {};
  FileStatus flushed = Flush();
  if (!flushed.ok()) {
    Abandon();
    return flushed;
  }
  FileStatus closed = file_->Close();
  file_.reset();
  return closed;
}

void LineOutput::Abandon() {
  if (!file_) return;
  buffer_.clear();
  file_->Abandon();
  file_.reset();
}

}  // namespace qorvex
