#include "channels/line_input.h"

namespace qorvex {
namespace {
constexpr std::size_t kBufferSize = 256 * 1024;
}

LineInput::LineInput(std::unique_ptr<InputFile> file)
    : file_(std::move(file)), buffer_(kBufferSize) {}

bool LineInput::Refill() {
  begin_ = end_ = 0;
  failure_ = file_->Read(buffer_.data(), buffer_.size(), &end_);
  return failure_.ok();
}

bool LineInput::ReadLineAcrossBlocks(std::string& line) {
  line.clear();
  for (;;) {
    if (begin_ == end_) {
      if (!Refill()) return false;
      if (end_ == 0) return true;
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
    return true;
  }
}

FileStatus LineInput::Close() {
  if (!file_) return {};
  FileStatus s = file_->Close();
  file_.reset();
  return s;
}

}  // namespace qorvex
