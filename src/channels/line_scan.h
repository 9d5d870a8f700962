// Reading a file to its end in large blocks and picking lines out of them by
// their start and their contents, with every result that reading it a line
// at a time gives: CR LF and a lone LF end a line (a lone CR, byte 26 and NUL
// are bytes of it), a last line without an end counts, lines are numbered
// from 1 where the scan starts. A line is never held whole: a line that is
// not picked costs nothing, and a picked one goes to the sink as it is read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "channels/line_start.h"

namespace qorvex {

class LineInput;

struct LineSelection {
  const LineStart& start;  // a line it picks for how it begins is picked
  // A line that holds it is picked (again, after its start's pick). As in
  // Basic's InStr, an empty line holds nothing, not even "".
  std::optional<std::string_view> contained;
};

// Where the picked lines go, one after the other, each as BeginLine with its
// number, its bytes without the line end in LinePart calls (none for an empty
// line, several for a long one), and EndLine; or, for a line the scan holds
// whole, as one call of Line.
class SelectedLineSink {
 public:
  virtual ~SelectedLineSink() = default;
  virtual void BeginLine(long long lineNumber) = 0;
  virtual void LinePart(std::string_view bytes) = 0;
  virtual void EndLine() = 0;
  // A line given whole: as the three calls give it, which a sink that takes
  // many lines may do in one step.
  virtual void Line(long long lineNumber, std::string_view bytes) {
    BeginLine(lineNumber);
    if (!bytes.empty()) LinePart(bytes);
    EndLine();
  }
};

class LineScan {
 public:
  // Scans `input`, the open file `fileName`, from where it stands. A line
  // picked for what it holds only after a block boundary has passed its
  // start is read again from its start in the same open file.
  LineScan(const std::string& fileName, LineInput& input, const LineSelection& selection,
           SelectedLineSink& sink);
  ~LineScan();

  // Reads to the end of the file and answers the number of lines. A failure
  // to read ends the program (ProgramEnd) with a message naming the file, and
  // so does a file that a write has changed since its first byte was read
  // when a line of it is read again: what is given is what was judged.
  long long Run();

 private:
  void Fill();
  void ScanWholeLines(const char* pos, const char* end);
  // The start of the first line in [pos, end) that holds the contained text.
  const char* NextHoldingLine(const char* pos, const char* end) const;
  void ScanLongLine();
  void ScanLastLine(std::string_view line);
  void Pick(long long number, std::string_view line);
  void ReadAgain(long long number, std::uint64_t offset, std::uint64_t length);
  void EndIfChanged();

  const std::string& fileName_;
  LineInput& input_;
  const LineStart& start_;
  std::optional<std::string_view> contained_;
  SelectedLineSink& sink_;
  long long lines_ = 0;
  bool atEnd_ = false;
  std::unique_ptr<char[]> againBuffer_;
};

}  // namespace qorvex
