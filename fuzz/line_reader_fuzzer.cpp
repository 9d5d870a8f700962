// The line reader on arbitrary bytes: lone CR and LF, NUL, no line end, long
// lines, lines that read like commands or results, reads split anywhere.
//
// Input: one byte that sets how many bytes each read of the file hands over
// (0: as many as asked, else 1 to 255), then the file's bytes.
//
// What must hold:
// - the lines with their ends put back (CR LF or a lone LF; none after the
//   last line) give the file again, byte for byte; no line holds an LF, no
//   line given before a lone LF ends in CR, and no empty line is made up
//   after the last line end;
// - every line is a line, whatever its bytes ("[/*eof]", "[/*error] 53"...):
//   reading ends with the end result after at most one call per byte, and
//   then no file is left open and no slot is in use; the file never counts
//   as one that cannot be opened;
// - the next read after the end starts again at the first line;
// - two names of one file read in turn give each the same lines as one read
//   alone, and a release part-way starts the file over.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "channels/line_reader.h"
#include "fakes/fake_file_system.h"
#include "fakes/fault_injection_file_system.h"
#include "fuzz_check.h"

namespace {

using namespace qorvex;

bool HoldsOpen(const LineReader& reader, const std::string& name) {
  for (int k = 0; k <= SlotTable<LineInput>::lastSlot; ++k) {
    const auto& slot = reader.readTable()[k];
    if (slot.state == SlotState::kInUse && slot.fileName == name) return true;
  }
  return false;
}

bool AnySlotInUse(const LineReader& reader) {
  for (int k = 0; k <= SlotTable<LineInput>::lastSlot; ++k) {
    if (reader.readTable()[k].state != SlotState::kFree) return true;
  }
  return false;
}

// One read as the program's callers make it: the result's kind tells a line
// from the end, whatever the line's bytes. Answers false at the end.
bool Next(LineReader& reader, const std::string& name, std::string* line) {
  const ReadResult read = reader.NextLine(name);
  FUZZ_CHECK(!read.isError());
  FUZZ_CHECK(read.isEnd() != HoldsOpen(reader, name));
  if (read.isEnd()) return false;
  *line = read.line();
  return true;
}

std::vector<std::string> ReadAll(LineReader& reader, const std::string& name, std::size_t bound) {
  std::vector<std::string> lines;
  std::string line;
  while (Next(reader, name, &line)) {
    lines.push_back(line);
    FUZZ_CHECK(lines.size() <= bound);
  }
  return lines;
}

void CheckLinesGiveTheFile(const std::string& bytes, const std::vector<std::string>& lines) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    FUZZ_CHECK(line.find('\n') == std::string::npos);
    FUZZ_CHECK(bytes.compare(pos, line.size(), line) == 0);
    pos += line.size();
    if (pos == bytes.size()) {
      // A last line without an end: given whole, and never an empty one.
      FUZZ_CHECK(i + 1 == lines.size());
      FUZZ_CHECK(!line.empty());
      return;
    }
    if (bytes[pos] == '\n') {
      FUZZ_CHECK(line.empty() || line.back() != '\r');
      pos += 1;
    } else {
      FUZZ_CHECK(bytes.compare(pos, 2, "\r\n") == 0);
      pos += 2;
    }
  }
  FUZZ_CHECK(pos == bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t readLimit = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t bound = bytes.size() + 1;

  FakeFileSystem fs;
  fs.AddFile("A.TXT", bytes);
  FaultInjectionFileSystem pieces(fs);
  pieces.LimitReads(readLimit);
  LineReader reader(pieces);

  const std::vector<std::string> lines = ReadAll(reader, "A.TXT", bound);
  CheckLinesGiveTheFile(bytes, lines);
  FUZZ_CHECK(fs.OpenHandles() == 0);
  FUZZ_CHECK(!AnySlotInUse(reader));

  // After the end the file is opened anew from its first line.
  std::string line;
  const bool more = Next(reader, "A.TXT", &line);
  FUZZ_CHECK(more == !lines.empty());
  if (more) FUZZ_CHECK_TEXT(line, lines.front());
  reader.Release("A.TXT");
  FUZZ_CHECK(fs.OpenHandles() == 0);

  // Two spellings of the one file, read in turn: two slots, two positions;
  // when the first ends, the other moves to slot 0 and goes on.
  std::vector<std::string> first, second;
  bool firstOpen = true, secondOpen = true;
  while (firstOpen || secondOpen) {
    if (firstOpen && (firstOpen = Next(reader, "A.TXT", &line))) first.push_back(line);
    if (secondOpen && (secondOpen = Next(reader, "a.txt", &line))) second.push_back(line);
    FUZZ_CHECK(first.size() <= bound && second.size() <= bound);
  }
  FUZZ_CHECK(first == lines);
  FUZZ_CHECK(second == lines);
  FUZZ_CHECK(fs.OpenHandles() == 0);

  // A release part-way, at a place the file's first byte chooses.
  if (!lines.empty()) {
    const std::size_t stop = static_cast<unsigned char>(bytes[0]) % lines.size();
    for (std::size_t i = 0; i < stop; ++i) FUZZ_CHECK(Next(reader, "A.TXT", &line));
    reader.Release("A.TXT");
    FUZZ_CHECK(fs.OpenHandles() == 0);
    FUZZ_CHECK(ReadAll(reader, "A.TXT", bound) == lines);
  }
  FUZZ_CHECK(fs.OpenHandles() == 0);
  return 0;
}
