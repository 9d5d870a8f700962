#include "channels/line_input.h"

namespace qorvex {
namespace {
constexpr std::size_t kBufferSize = 256 * 1024;
}

LineInput::LineInput(std::unique_ptr<InputFile> file)
    : file_(std::move(file)), buffer_(new char[kBufferSize]) {}

bool LineInput::Refill() {
  begin_ = end_ = 0;
  failure_ = file_->Read(buffer_.get(), kBufferSize, &end_);
  return failure_.ok();
}

bool LineInput::ReadLineAcrossBlocks(std::string_view* line) {
  std::string& whole = assembled_;
  whole.clear();
  for (;;) {
    if (begin_ == end_) {
      if (!Refill()) return false;
      if (end_ == 0) break;
    }
    const char* start = buffer_.get() + begin_;
    const std::size_t available = end_ - begin_;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', available));
    if (lf == nullptr) {
      whole.append(start, available);
      begin_ = end_;
      continue;
    }
    whole.append(start, lf - start);
    begin_ += (lf - start) + 1;
    // The CR of a CR LF may have arrived with the previous block.
    if (!whole.empty() && whole.back() == '\r') whole.pop_back();
    break;
  }
  *line = whole;
  return true;
}

FileStatus LineInput::Close() {
  if (!file_) return {};
  FileStatus s = file_->Close();
  file_.reset();
  return s;
}

}  // namespace qorvex
