// Selected lines held as they were given to a sink, to be given to another
// sink later: the first pass's lines kept for a second one, a module's lines
// read ahead on a worker for the thread that writes them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "channels/line_scan.h"

namespace qorvex {

class RecordedLines : public SelectedLineSink {
 public:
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
  // Room for at least `bytes` more at the end of the last block.
  std::string& Room(std::size_t bytes);

  std::vector<std::string> blocks_;  // each call as a tag byte and its argument
  std::size_t size_ = 0;
};

}  // namespace qorvex
