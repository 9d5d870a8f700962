// A file open for reading, cut into lines through a large buffer so that a
// line costs one memchr, not a system call.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace qorvex {

class LineInput {
 public:
  static constexpr std::size_t kBufferSize = 256 * 1024;

  // `capacity`: the bytes read at once, and so the longest line a scan keeps
  // whole in the buffer.
  explicit LineInput(std::unique_ptr<InputFile> file, std::size_t capacity = kBufferSize);

  // Whether no byte is left; refills the buffer to find out. Answers false
  // when reading failed, and failure() then says why.
  bool AtEnd(bool* atEnd) {
    if (begin_ != end_) {
      *atEnd = false;
      return true;
    }
    const bool ok = Refill();
    *atEnd = begin_ == end_;
    return ok;
  }

  // The next line without its end, valid until the next read. CR LF and a
  // lone LF end a line; a lone CR is an ordinary byte. A last line without an
  // end is given whole. Answers false when reading failed.
  bool ReadLine(std::string_view* line) {
    return ReadBufferedLine(line) || ReadLineAcrossBlocks(line);
  }

  // The next line when the buffer already holds it whole; false otherwise
  // (also at the end of the buffer), and nothing is consumed.
  bool ReadBufferedLine(std::string_view* line) {
    const char* start = buffer_.get() + begin_;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    if (lf == nullptr) return false;
    const std::size_t length = lf - start;
    *line = std::string_view(start, length > 0 && lf[-1] == '\r' ? length - 1 : length);
    begin_ += length + 1;
    return true;
  }

  // Block access, for scans that cut lines themselves (LineScan): the bytes
  // read ahead, valid until the next read, and taking the first n of them.
  std::string_view Buffered() const {
    return std::string_view(buffer_.get() + begin_, end_ - begin_);
  }
  void Consume(std::size_t n) { begin_ += n; }
  // The offset in the file of the first byte of Buffered().
  std::uint64_t Offset() const { return bufferOffset_ + begin_; }
  // How many bytes Buffered() can hold; at least `size` after Reserve.
  std::size_t capacity() const { return capacity_; }
  void Reserve(std::size_t size);
  // Reads once more behind the bytes read ahead, first moving them to the
  // front of the buffer when the room behind them is short; *got == 0 at the
  // end of the file. Buffered() must be shorter than capacity(). Answers
  // false when reading failed.
  bool ReadMore(std::size_t* got);

  const FileStatus& failure() const { return failure_; }

  // Reads bytes of the file again from `offset`, from the same open file,
  // leaving what the reads above go on with as it was; *got == 0 at the end.
  FileStatus ReadAt(std::uint64_t offset, char* buffer, std::size_t size, std::size_t* got) {
    return file_->ReadAt(offset, buffer, size, got);
  }
  // Whether the file is as it was before its first byte was read (its
  // version, taken then, is the same now), so that bytes read again are
  // those that were read.
  FileStatus Unchanged(bool* unchanged);

  FileStatus Close();

  // Reads `file` from its start through the buffer already allocated, so that
  // a thread reading many small files allocates it once; the file before must
  // be closed.
  void Reopen(std::unique_ptr<InputFile> file);

 private:
  bool Refill();
  bool ReadLineAcrossBlocks(std::string_view* line);
  // Takes the version before the first read; false when that fails.
  bool NoteVersion();

  std::unique_ptr<InputFile> file_;
  std::unique_ptr<char[]> buffer_;  // not zeroed: every byte used is read first
  std::size_t capacity_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::uint64_t bufferOffset_ = 0;  // of buffer_[0] in the file
  FileStatus failure_;
  bool versionNoted_ = false;
  FileVersion version_;    // before the first read
  std::string assembled_;  // a line that crossed the end of the buffer
};

}  // namespace qorvex
