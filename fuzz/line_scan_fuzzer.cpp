// The block scan against the line-at-a-time reader on arbitrary modules.
//
// Input: a byte that sets the block size (16 to 271 bytes, so that lines
// cross blocks and outgrow them), a byte whose low three bits set how many
// bytes each read hands over (0: as many as asked) and whose bit 3 picks the
// start rule of --procedures=all instead of "Sub ", a byte n: the contained
// text is the next n bytes (255: none), then the module's bytes.
//
// What must hold: the block scan picks the same lines, with the same
// numbers, in the same order as the rules applied a line at a time (the
// start rule, then the contained text; a line picked by both comes twice),
// counts the same lines, hands each picked line over as BeginLine, parts no
// larger than a block, EndLine, and leaves no file open.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fakes/fake_file_system.h"
#include "fakes/fault_injection_file_system.h"
#include "fakes/scan_both_ways.h"
#include "fuzz_check.h"
#include "run/procedure_start.h"

namespace {

using namespace qorvex;

std::string Describe(const ScanOutcome& s) {
  std::string out = std::to_string(s.lines) + " lines;";
  for (const PickedLine& p : s.picked)
    out += " " + std::to_string(p.number) + ":" + fuzz::Visible(p.line, 40);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::size_t capacity = 16 + data[0];
  const std::size_t readLimit = data[1] % 8;
  const std::size_t containedSize = data[2];
  std::size_t at = 3;
  // Bit 3 of the second byte picks the rule of --procedures=all.
  const PrefixStart subs("Sub ");
  const ProcedureStart procedures;
  LineSelection selection{(data[1] & 8) ? static_cast<const LineStart&>(procedures) : subs,
                          std::nullopt};
  std::string contained;
  if (containedSize != 255) {
    if (size - at < containedSize) return 0;
    contained.assign(reinterpret_cast<const char*>(data + at), containedSize);
    selection.contained = contained;
    at += containedSize;
  }
  FakeFileSystem fs;
  fs.AddFile("M.BAS", std::string(reinterpret_cast<const char*>(data + at), size - at));
  FaultInjectionFileSystem pieces(fs);
  pieces.LimitReads(readLimit);

  const ScanOutcome want = ScanByLines(pieces, "M.BAS", selection);
  const ScanOutcome got = ScanByBlocks(pieces, "M.BAS", selection, capacity);
  if (!got.broken.empty()) fuzz::Broken(got.broken.c_str(), __FILE__, __LINE__);
  if (got.lines != want.lines || got.picked != want.picked) {
    fuzz::Broken("the block scan differs from the lines", __FILE__, __LINE__,
                 "blocks: " + Describe(got) + "\n  lines: " + Describe(want));
  }
  if (fs.OpenHandles() != 0) fuzz::Broken("a file left open", __FILE__, __LINE__);
  return 0;
}
