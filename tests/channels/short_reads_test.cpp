// The line reader when the file hands its bytes over a few at a time, so that
// a line, or the CR and LF of its end, arrive in different reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channels/line_reader.h"
#include "fakes/case_names.h"
#include "fakes/fake_file_system.h"
#include "fakes/fault_injection_file_system.h"

namespace qorvex {
namespace {

using test::PrintTo;

// Reading to the end also closes the file, which the handle check in the test relies on. Any
// result that is not a line stops the loop, so a read error would show up as missing lines.
std::vector<std::string> ReadAll(LineReader& reader, const std::string& name) {
  std::vector<std::string> lines;
  for (ReadResult read = reader.NextLine(name); read.isLine(); read = reader.NextLine(name)) {
    lines.emplace_back(read.line());
  }
  return lines;
}

struct ShortReadCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class ShortReadsTest : public ::testing::TestWithParam<ShortReadCase> {};

TEST_P(ShortReadsTest, GiveTheSameLinesForEveryReadSize) {
  const ShortReadCase& c = GetParam();
  // A limit of 0 leaves reads whole. With 3, the third read of "Sub A ()\r\n" ends at the CR, byte
  // 9, and the LF opens the fourth; with 1 each CR is parted from its LF.
  for (std::size_t limit : {1, 2, 3, 7, 0}) {
    FakeFileSystem fs;
    fs.AddFile("M.BAS", c.bytes);
    FaultInjectionFileSystem pieces(fs);
    pieces.LimitReads(limit);
    LineReader reader(pieces);
    EXPECT_EQ(ReadAll(reader, "M.BAS"), c.lines) << "reads of " << limit << " bytes";
    EXPECT_EQ(fs.OpenHandles(), 0);
  }
}

// A CR is dropped only directly before an LF: "b\r\r\n" keeps one CR, and the last "c\r" keeps its
// own. Strings with NULs give their length, since a plain literal would stop at the first one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortReadsTest,
    ::testing::Values(
        ShortReadCase{"CrLfLines", "Sub A ()\r\nx\r\n\r\nend", {"Sub A ()", "x", "", "end"}},
        ShortReadCase{"LoneCrStaysInTheLine", "a\rb\r\r\nc\r", {"a\rb\r", "c\r"}},
        ShortReadCase{"LoneLfEndsALine", "a\nb\r\n\n", {"a", "b", ""}},
        ShortReadCase{"SentinelTextsAreLines",
                      "[/*reset]\r\n[/*eof]\r\n[/*error] 53\r\n",
                      {"[/*reset]", "[/*eof]", "[/*error] 53"}},
        ShortReadCase{"NulBytesArePassedOn",
                      std::string("a\0b\r\n\0", 6),
                      {std::string("a\0b", 3), std::string("\0", 1)}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qorvex
