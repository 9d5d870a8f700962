/*
 * Hands one line to the sink that GrepFormat makes for a module and compares everything written
 * with PATH:12:TEXT. Path and parts go in as CP932 and must come out as UTF-8, with control
 * characters made visible, however the line is cut into parts.
 */
#include "formats/grep_format.h"

#include <gtest/gtest.h>

#include "console/terminal_text.h"
#include "fakes/case_names.h"
#include "fakes/fake_byte_sink.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

using test::PrintTo;

struct MatchCase {
  const char* name;
  std::string path;
  std::vector<std::string> parts;  // CP932, as the scan hands them over
  std::string shown;               // UTF-8
};

class GrepFormatTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(GrepFormatTest, IsOneLineInTheTerminalsEncoding) {
  const MatchCase& c = GetParam();
  FakeByteSink out;
  const TerminalText text("UTF-8");
  const std::unique_ptr<SelectedLineSink> lines =
      GrepFormat(text).ForModule({"P.MAK", "M.BAS", c.path}, out);
  lines->BeginLine(12);
  for (const std::string& part : c.parts) lines->LinePart(part);
  // Only here is it certain that no second byte follows, so a lead byte left over from the last
  // part comes out as "?" now.
  lines->EndLine();
  EXPECT_EQ(out.bytes, c.shown);
}

// Cut after its first byte in a case below: the sink has to keep that byte until the next part
// brings the second.
const std::string kStar = Sjis("★");  // two bytes

INSTANTIATE_TEST_SUITE_P(
    Cases, GrepFormatTest,
    ::testing::Values(
        MatchCase{"Ascii", "sub/Util.bas", {"Sub A ()"}, "sub/Util.bas:12:Sub A ()\n"},
        MatchCase{"JapaneseTextAndPath",
                  Sjis("受注/F.frm"),
                  {Sjis("' 受注 ★")},
                  "受注/F.frm:12:' 受注 ★\n"},
        MatchCase{"TabsStay", "M.BAS", {"\tSub A ()\t' x"}, "M.BAS:12:\tSub A ()\t' x\n"},
        MatchCase{"ControlsAreShownNotSent",
                  "M.BAS",
                  {"Sub A () '\x1b[2J\r"},
                  "M.BAS:12:Sub A () '^[[2J^M\n"},
        MatchCase{"ACharacterSplitBetweenParts",
                  "M.BAS",
                  {"' " + kStar.substr(0, 1), kStar.substr(1) + " x"},
                  "M.BAS:12:' ★ x\n"},
        MatchCase{"ALeadByteAtTheVeryEnd", "M.BAS", {"x\x81"}, "M.BAS:12:x?\n"},
        MatchCase{"AnEmptyLine", "M.BAS", {}, "M.BAS:12:\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvex
