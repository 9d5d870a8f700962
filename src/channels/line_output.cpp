#include "channels/line_output.h"

namespace qorvex {
namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
}

LineOutput::LineOutput(std::unique_ptr<OutputFile> file) : file_(std::move(file)) {
  buffer_.reserve(kBufferSize);
}

LineOutput::~LineOutput() { Close(); }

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
  return buffer_.size() >= kBufferSize ? Flush() : FileStatus();
}

FileStatus LineOutput::Close() {
  if (!file_) return {};
  FileStatus flushed = Flush();
  FileStatus closed = file_->Close();
  file_.reset();
  return flushed.ok() ? closed : flushed;
}

}  // namespace qorvex
