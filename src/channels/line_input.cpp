#include "channels/line_input.h"

namespace qorvex {
LineInput::LineInput(std::unique_ptr<InputFile> file, std::size_t capacity)
    : file_(std::move(file)), buffer_(new char[capacity]), capacity_(capacity) {}

bool LineInput::NoteVersion() {
  if (versionNoted_) return true;
  versionNoted_ = true;
  failure_ = file_->Examine(&version_);
  return failure_.ok();
}

FileStatus LineInput::Unchanged(bool* unchanged) {
  FileVersion now;
  FileStatus s = file_->Examine(&now);
  *unchanged = s.ok() && now == version_;
  return s;
}

bool LineInput::Refill() {
  if (!NoteVersion()) return false;
  bufferOffset_ += end_;
  begin_ = end_ = 0;
  failure_ = file_->Read(buffer_.get(), capacity_, &end_);
  return failure_.ok();
}

void LineInput::Reserve(std::size_t size) {
  if (size <= capacity_) return;
  std::unique_ptr<char[]> larger(new char[size]);
  std::memcpy(larger.get(), buffer_.get() + begin_, end_ - begin_);
  bufferOffset_ += begin_;
  end_ -= begin_;
  begin_ = 0;
  buffer_ = std::move(larger);
  capacity_ = size;
}

bool LineInput::ReadMore(std::size_t* got) {
  *got = 0;
  if (!NoteVersion()) return false;
  // Moved only when the room behind them runs short, so that reads of a few
  // bytes each (a pipe) do not move the same bytes again and again.
  if (capacity_ - end_ < capacity_ / 2) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    bufferOffset_ += begin_;
    end_ -= begin_;
    begin_ = 0;
  }
  failure_ = file_->Read(buffer_.get() + end_, capacity_ - end_, got);
  end_ += *got;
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

void LineInput::Reopen(std::unique_ptr<InputFile> file) {
  file_ = std::move(file);
  begin_ = end_ = 0;
  bufferOffset_ = 0;
  failure_ = {};
  versionNoted_ = false;
  version_ = {};
}

FileStatus LineInput::Close() {
  if (!file_) return {};
  FileStatus s = file_->Close();
  file_.reset();
  return s;
}

}  // namespace qorvex
