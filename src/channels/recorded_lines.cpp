#include "channels/recorded_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qorvex {
namespace {

enum Tag : char { kBegin = 'B', kPart = 'P', kEnd = 'E' };

// A tag and a number: the most one call adds besides a part's bytes.
constexpr std::size_t kHeader = 1 + sizeof(std::uint64_t);
// Blocks grow with what is held, from a few lines' worth, so that a module
// of one line costs little and a large one few blocks.
constexpr std::size_t kFirstBlock = 256;
constexpr std::size_t kLargestBlock = 64 * 1024;

void Append(std::string& block, char tag, std::uint64_t n) {
  block += tag;
  block.append(reinterpret_cast<const char*>(&n), sizeof n);
}

std::uint64_t Take(const char*& pos) {
  std::uint64_t n;
  std::memcpy(&n, pos, sizeof n);
  pos += sizeof n;
  return n;
}

}  // namespace

std::string& RecordedLines::Room(std::size_t bytes) {
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < bytes) {
    const std::size_t capacity = std::clamp(size_, kFirstBlock, kLargestBlock);
    blocks_.emplace_back().reserve(capacity);
    size_ += blocks_.back().capacity();
  }
  return blocks_.back();
}

void RecordedLines::BeginLine(long long lineNumber) {
  Append(Room(kHeader), kBegin, static_cast<std::uint64_t>(lineNumber));
}

void RecordedLines::LinePart(std::string_view bytes) {
  // A part longer than the room left goes on in the next block as a part of
  // its own.
  do {
    std::string& block = Room(kHeader + 1);
    const std::size_t fits = std::min(bytes.size(), block.capacity() - block.size() - kHeader);
    Append(block, kPart, fits);
    block.append(bytes.substr(0, fits));
    bytes.remove_prefix(fits);
  } while (!bytes.empty());
}

void RecordedLines::EndLine() { Room(1) += kEnd; }

void RecordedLines::Clear() {
  blocks_ = {};
  size_ = 0;
}

void RecordedLines::Replay(SelectedLineSink& sink) const {
  for (const std::string& block : blocks_) {
    const char* pos = block.data();
    const char* const end = pos + block.size();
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
