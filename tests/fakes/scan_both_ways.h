// A module scanned the two ways the program knows: a line at a time through
// the reader, with the selection rules applied to each line, and in blocks
// (LineScan). The block scan is right when both give the same; the unit
// test and the fuzz target compare them.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "channels/line_input.h"
#include "channels/line_reader.h"
#include "channels/line_scan.h"
#include "platform/file_system.h"

namespace qorvex {

struct PickedLine {
  long long number;
  std::string line;
  bool operator==(const PickedLine&) const = default;
};

struct ScanOutcome {
  std::vector<PickedLine> picked;
  long long lines = 0;
  std::string broken;  // how the sink's protocol was broken, if it was
};

// Records what the scan hands over, and whether it keeps to the protocol and
// never hands over more than `largestPart` bytes at once.
class RecordingSink : public SelectedLineSink {
 public:
  explicit RecordingSink(std::size_t largestPart) : largestPart_(largestPart) {}
  void BeginLine(long long number) override {
    if (open_) Break("a line begun inside another");
    open_ = true;
    outcome.picked.push_back({number, {}});
  }
  void LinePart(std::string_view bytes) override {
    if (!open_) Break("a part outside a line");
    if (bytes.empty()) Break("an empty part");
    if (bytes.size() > largestPart_) Break("a part larger than a block");
    if (!outcome.picked.empty()) outcome.picked.back().line.append(bytes);
  }
  void EndLine() override {
    if (!open_) Break("a line ended that was not begun");
    open_ = false;
  }
  ScanOutcome outcome;

 private:
  void Break(const char* what) {
    if (outcome.broken.empty()) outcome.broken = what;
  }
  std::size_t largestPart_;
  bool open_ = false;
};

inline ScanOutcome ScanByLines(FileSystem& fs, const std::string& name,
                               const LineSelection& selection) {
  LineReader reader(fs);
  ScanOutcome s;
  for (ReadResult read = reader.NextLine(name); read.isLine(); read = reader.NextLine(name)) {
    const std::string_view line = read.line();
    ++s.lines;
    if (selection.start.Picks(line)) s.picked.push_back({s.lines, std::string(line)});
    // As in Basic's InStr, an empty line holds nothing.
    if (selection.contained && !line.empty() &&
        line.find(*selection.contained) != std::string_view::npos) {
      s.picked.push_back({s.lines, std::string(line)});
    }
  }
  return s;
}

// With blocks of `capacity` bytes; the file must exist.
inline ScanOutcome ScanByBlocks(FileSystem& fs, const std::string& name,
                                const LineSelection& selection, std::size_t capacity) {
  std::unique_ptr<InputFile> file;
  if (!fs.OpenForReading(name, &file).ok()) return {{}, 0, "the module did not open"};
  LineInput input(std::move(file), capacity);
  // A line read again is handed over 64 KiB at a time.
  RecordingSink sink(std::max<std::size_t>(capacity, 64 * 1024));
  const long long lines = LineScan(name, input, selection, sink).Run();
  input.Close();
  sink.outcome.lines = lines;
  return sink.outcome;
}

}  // namespace qorvex
