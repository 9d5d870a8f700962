// The block scan against the line-at-a-time reader: over generated modules
// (every kind of line end, lines across block borders and longer than a
// block, the contained text across a border, empty lines, NULs) both must
// give the same lines in the same order and the same count.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "channels/line_input.h"
#include "fakes/case_names.h"
#include "fakes/fake_file_system.h"
#include "fakes/fault_injection_file_system.h"
#include "fakes/scan_both_ways.h"
#include "run/procedure_start.h"

namespace qorvex {

void PrintTo(const PickedLine& p, std::ostream* os) {
  *os << p.number << ":" << ::testing::PrintToString(p.line);
}

namespace {

using test::PrintTo;

const std::string kName = "M.BAS";

void ExpectSame(const std::string& module, const LineSelection& selection, std::size_t capacity,
                std::size_t readLimit) {
  FakeFileSystem fs;
  fs.AddFile(kName, module);
  FaultInjectionFileSystem pieces(fs);
  pieces.LimitReads(readLimit);
  const ScanOutcome want = ScanByLines(pieces, kName, selection);
  const ScanOutcome got = ScanByBlocks(pieces, kName, selection, capacity);
  EXPECT_EQ(got.broken, "");
  EXPECT_EQ(got.lines, want.lines);
  EXPECT_EQ(got.picked, want.picked);
  EXPECT_EQ(fs.OpenHandles(), 0);
}

// Texts that the contained text is drawn from, each with a reason to be here.
const std::vector<std::optional<std::string>> kContained = {
    std::nullopt,                             // only the start test
    "",                                       // every line that is not empty
    "b",                                      // inside "Sub ", so lines are picked twice
    "\r",                                     // a lone CR, never the one of a CR LF
    "x\r",                                    // ends where a CR LF may begin
    "\x81\x9a",                               // a double-byte character (the star)
    "a\nb",                                   // holds an LF: in no line
    "0123456789abcdefghijklmnopqrstuvwxyz!",  // longer than the smallest blocks
};

// A module of random lines: short and long ones (some a few bytes either
// side of a multiple of the block size), some beginning with "Sub ", some
// holding the contained text at any place, ended by CR LF, LF or nothing.
std::string GenerateModule(std::mt19937& random, std::size_t capacity,
                           const std::optional<std::string>& contained) {
  static const std::string kBytes = std::string("Sub x\r\0\x1a\x81\x9a a", 12);
  const auto pick = [&random](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  // Line starts for both rules; one with blanks beyond the block, so that
  // the procedure rule is undecided when the block ends.
  const std::vector<std::string> starts = {"Sub ",
                                           "  Private Sub ",
                                           "\tpublic static function ",
                                           "Property  Get ",
                                           "Friend Sub\t",
                                           "End Sub",
                                           "Declare Sub ",
                                           std::string(capacity + 3, ' ') + "Sub ",
                                           std::string(capacity - 2, '\t') + "Static Sub "};
  std::string module;
  const std::size_t lines = pick(40);
  for (std::size_t i = 0; i < lines; ++i) {
    std::size_t length = pick(4) == 0 ? capacity * (1 + pick(3)) + pick(5) - 2 : pick(30);
    std::string line;
    if (pick(3) == 0) line = starts[pick(starts.size())];
    while (line.size() < length) line += kBytes[pick(kBytes.size())];
    if (contained && pick(2) == 0) line.insert(pick(line.size() + 1), *contained);
    module += line;
    const std::size_t end = pick(8);
    if (i + 1 == lines && end == 0) break;  // a last line without an end
    module += end <= 2 ? "\n" : "\r\n";
  }
  return module;
}

TEST(LineScanTest, GivesWhatTheLinesGiveOnGeneratedModules) {
  std::mt19937 random(20261220);
  for (int round = 0; round < 150; ++round) {
    for (const std::optional<std::string>& contained : kContained) {
      const std::size_t capacity = std::vector<std::size_t>{16, 23, 64, 100}[round % 4];
      const std::size_t readLimit = std::vector<std::size_t>{0, 1, 5, 13, 0}[round % 5];
      const std::string module = GenerateModule(random, capacity, contained);
      const PrefixStart subs("Sub ");
      const ProcedureStart procedures;
      for (const LineStart* start : std::vector<const LineStart*>{&subs, &procedures}) {
        LineSelection selection{*start, std::nullopt};
        if (contained) selection.contained = *contained;
        SCOPED_TRACE(::testing::Message()
                     << "round " << round << ", block " << capacity << ", reads of " << readLimit
                     << ", rule " << (start == &subs ? "Sub " : "procedures") << ", contained "
                     << ::testing::PrintToString(contained) << ", module "
                     << ::testing::PrintToString(module));
        ExpectSame(module, selection, capacity, readLimit);
        if (HasFailure()) return;
      }
    }
  }
}

struct BorderCase {
  const char* name;
  std::string module;
  std::optional<std::string> contained;
};

class LineScanBorderTest : public ::testing::TestWithParam<BorderCase> {};

// Blocks of 16 bytes, and of the reader's own size, with each read whole or
// split into a few bytes.
TEST_P(LineScanBorderTest, GivesWhatTheLinesGive) {
  const BorderCase& c = GetParam();
  const PrefixStart subs("Sub ");
  LineSelection selection{subs, std::nullopt};
  if (c.contained) selection.contained = *c.contained;
  for (std::size_t capacity : {std::size_t{16}, LineInput::kBufferSize}) {
    for (std::size_t readLimit : {0, 3}) {
      SCOPED_TRACE(::testing::Message() << "block " << capacity << ", reads of " << readLimit);
      ExpectSame(c.module, selection, capacity, readLimit);
    }
  }
}

std::string Filled(std::size_t n) { return std::string(n, 'x'); }
constexpr std::size_t kBlock = LineInput::kBufferSize;

INSTANTIATE_TEST_SUITE_P(
    Cases, LineScanBorderTest,
    ::testing::Values(
        BorderCase{"CrLfAcrossTheBorder",
                   Filled(15) + "\r\nSub A\r\n" + Filled(kBlock - 1) + "\r\nSub B\r\n",
                   std::nullopt},
        BorderCase{"SubAcrossTheBorder", Filled(13) + "\nSub x\n" + Filled(kBlock - 3) + "\nSub y",
                   std::nullopt},
        BorderCase{"ContainedAcrossTheBorder",
                   "a\r\n" + Filled(11) + "STAR" + Filled(3) + "\r\n" + Filled(kBlock - 6) +
                       "STAR" + Filled(2 * kBlock) + "STAR\n",
                   "STAR"},
        BorderCase{"LongSubLineHoldingTheText",
                   "Sub " + Filled(3 * kBlock) + "STAR" + Filled(5) + "\r\nSub short\r\n", "STAR"},
        BorderCase{"LongLineEndingInCrAtTheEnd", "Sub " + Filled(kBlock + 1) + "\r", "x\r"},
        BorderCase{"LongLinesBackToBack",
                   Filled(kBlock) + "\n" + "Sub " + Filled(kBlock) + "\r\n" + Filled(kBlock + 7) +
                       "STAR\r\n\r\n\n",
                   "STAR"},
        BorderCase{"TextRunningIntoTheLineEnd",
                   Filled(kBlock + 2) + "x\r\n" + Filled(3) + "x\r\r\n", "x\r"},
        BorderCase{"EmptyTextPicksLongLines", "\r\n" + Filled(kBlock * 2) + "\n\n", ""},
        BorderCase{"OnlyEndsAndNuls", std::string("\0\r\n\r\r\n\n\0\0", 9), ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qorvex
