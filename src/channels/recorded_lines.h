// Selected lines held as they were given to a sink, to be given to another
// sink later: the first pass's lines kept for a second one, a module's lines
// read ahead on a worker for the thread that writes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "channels/line_scan.h"

namespace qorvex {

class RecordedLines : public SelectedLineSink {
 public:
  RecordedLines() = default;
  // Moved whole: the one moved from holds nothing.
  RecordedLines(RecordedLines&& other) noexcept;
  RecordedLines& operator=(RecordedLines&& other) noexcept;

  void BeginLine(long long lineNumber) override;
  void LinePart(std::string_view bytes) override;
  void EndLine() override;

  // Gives every line recorded to `sink`, in the order recorded: the same
  // lines with the same bytes, a long one perhaps cut into other parts.
  void Replay(SelectedLineSink& sink) const;

  // The bytes held, room reserved included. The room grows in blocks, never
  // by moving what is held, so it stays within twice what is recorded (and a
  // block) whatever the length of the lines.
  std::size_t size() const { return size_; }
  bool empty() const { return blocks_.empty(); }
  // Forgets every line and gives back the room they took.
  void Clear();

 private:
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t used = 0;  // of the last block: pos_ tells
  };

  // Room for at least `bytes` more at pos_.
  void Room(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - pos_) < bytes) AddBlock();
  }
  void AddBlock();
  void Append(char tag, std::uint64_t n);

  // Each call as a tag byte and its argument, written in place: a selected
  // line costs a few stores, not calls.
  std::vector<Block> blocks_;
  std::size_t size_ = 0;
  char* pos_ = nullptr;  // where the last block is written on
  char* end_ = nullptr;  // of the last block
};

}  // namespace qorvex
