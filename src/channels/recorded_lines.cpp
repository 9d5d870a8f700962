#include "channels/recorded_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace qorvex {
namespace {

enum Tag : char { kBegin = 'B', kPart = 'P', kEnd = 'E' };

// A tag and a number: the most one call adds besides a part's bytes. The
// numbers are written in 7-bit groups, low first, the high bit set on all but
// the last: a line costs a few bytes besides its own, not 19, and what a
// first pass keeps for a second is about the size of its lines.
constexpr std::size_t kHeader = 1 + 10;
// Blocks grow with what is held, from a few lines' worth, so that a module
// of one line costs little and a large one few blocks.
constexpr std::size_t kFirstBlock = 256;
constexpr std::size_t kLargestBlock = 64 * 1024;

std::uint64_t Take(const char*& pos) {
  std::uint64_t n = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*pos++);
    n |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
    if (byte < 0x80) return n;
  }
}

}  // namespace

RecordedLines::RecordedLines(RecordedLines&& other) noexcept { *this = std::move(other); }

RecordedLines& RecordedLines::operator=(RecordedLines&& other) noexcept {
  blocks_ = std::move(other.blocks_);
  size_ = std::exchange(other.size_, 0);
  pos_ = std::exchange(other.pos_, nullptr);
  end_ = std::exchange(other.end_, nullptr);
  other.blocks_.clear();
  return *this;
}

void RecordedLines::AddBlock() {
  if (!blocks_.empty()) blocks_.back().used = pos_ - blocks_.back().bytes.get();
  const std::size_t capacity = std::clamp(size_, kFirstBlock, kLargestBlock);
  Block& block = blocks_.emplace_back();
  // Not zeroed: every byte replayed is written first.
  block.bytes.reset(new char[capacity]);
  pos_ = block.bytes.get();
  end_ = pos_ + capacity;
  size_ += capacity;
}

void RecordedLines::Append(char tag, std::uint64_t n) {
  *pos_++ = tag;
  for (; n >= 0x80; n >>= 7) *pos_++ = static_cast<char>(n | 0x80);
  *pos_++ = static_cast<char>(n);
}

void RecordedLines::BeginLine(long long lineNumber) {
  Room(kHeader);
  Append(kBegin, static_cast<std::uint64_t>(lineNumber));
}

void RecordedLines::LinePart(std::string_view bytes) {
  // A part longer than the room left goes on in the next block as a part of
  // its own.
  do {
    Room(kHeader + 1);
    const std::size_t fits =
        std::min(bytes.size(), static_cast<std::size_t>(end_ - pos_) - kHeader);
    Append(kPart, fits);
    std::memcpy(pos_, bytes.data(), fits);
    pos_ += fits;
    bytes.remove_prefix(fits);
  } while (!bytes.empty());
}

void RecordedLines::EndLine() {
  Room(1);
  *pos_++ = kEnd;
}

void RecordedLines::Clear() {
  std::vector<Block>().swap(blocks_);
  size_ = 0;
  pos_ = end_ = nullptr;
}

void RecordedLines::Replay(SelectedLineSink& sink) const {
  for (const Block& block : blocks_) {
    const char* pos = block.bytes.get();
    const char* const end = pos + (&block == &blocks_.back() ? pos_ - pos : block.used);
    while (pos < end) {
      switch (*pos++) {
        case kBegin:
          sink.BeginLine(static_cast<long long>(Take(pos)));
          break;
        case kPart: {
          const auto length = static_cast<std::size_t>(Take(pos));
          sink.LinePart(std::string_view(pos, length));
          pos += length;
          break;
        }
        default:
          sink.EndLine();
      }
    }
  }
}

}  // namespace qorvex
