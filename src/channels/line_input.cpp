#include "channels/line_input.h"

#include <cstring>

namespace qorvex {
namespace {
constexpr std::size_t kBufferSize = 256 * 1024;
}

LineInput::LineInput(std::unique_ptr<InputFile> file)
    : file_(std::move(file)), buffer_(kBufferSize) {}

FileStatus LineInput::Refill() {
  begin_ = end_ = 0;
  return file_->Read(buffer_.data(), buffer_.size(), &end_);
}

FileStatus LineInput::AtEnd(bool* atEnd) {
  FileStatus s;
  if (begin_ == end_) s = Refill();
  *atEnd = begin_ == end_;
  return s;
}

FileStatus LineInput::ReadLine(std::string& line) {
  line.clear();
  for (;;) {
    if (begin_ == end_) {
      FileStatus s = Refill();
      if (!s.ok() || end_ == 0) return s;
    }
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', available));
    if (lf == nullptr) {
      line.append(start, available);
      begin_ = end_;
      continue;
    }
    line.append(start, lf - start);
    begin_ += (lf - start) + 1;
    // The CR of a CR LF may have arrived with the previous block.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return {};
  }
}

FileStatus LineInput::Close() {
  if (!file_) return {};
  FileStatus s = file_->Close();
  file_.reset();
  return s;
}

}  // namespace qorvex
