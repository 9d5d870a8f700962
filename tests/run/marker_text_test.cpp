// File lines that read like the line channels' former in-band texts ("[/*eof]",
// "[/*error] 53", ...) or begin like them: wherever the run reads them, in a
// project file, a module or an existing listing, they are ordinary lines.
#include <gtest/gtest.h>

#include <string>

#include "fakes/case_names.h"
#include "fakes/run_harness.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

using test::PrintTo;

struct MarkerCase {
  const char* name;
  std::string text;
};

class MarkerTextTest : public ::testing::TestWithParam<MarkerCase> {
 protected:
  void UseSettings(const std::string& lines) {
    h.fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\n" + lines);
  }
  const std::string& marker() const { return GetParam().text; }

  RunHarness h;
};

// The marker alone names no module and ends nothing; the marker with ".BAS"
// after it names one, which does not exist.
TEST_P(MarkerTextTest, IsAnOrdinaryProjectLine) {
  h.fs.AddFile("P.MAK", "A.BAS\r\n" + marker() + "\r\n" + marker() + ".BAS\r\nB.BAS\r\n");
  h.fs.AddFile("A.BAS", "Sub A ()\r\n");
  h.fs.AddFile("B.BAS", "Sub B ()\r\n");
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(
      h.fs.Contents("P.TXT"),
      CrLfLines({"【P.MAK】", "\r", "[A.BAS]", "A.BAS(1):           Sub A ()", "[total]       1",
                 "\r", "[" + marker() + ".BAS]", "[total]       0", "\r", "[B.BAS]",
                 "B.BAS(1):           Sub B ()", "[total]       1", "\r", "【total】     2"}));
  ASSERT_EQ(h.ui.questions.size(), 1u);
  EXPECT_NE(h.ui.questions[0].find(marker() + ".BAS)"), std::string::npos);
  EXPECT_TRUE(h.ui.reports.empty());
}

// First, inside and as a last line without an end: counted, and selected by
// an extraction string like any line.
TEST_P(MarkerTextTest, IsAnOrdinaryModuleLine) {
  UseSettings("STRING=[/*\r\n");
  h.fs.AddFile("P.MAK", "M.BAS\r\n");
  h.fs.AddFile("M.BAS", marker() + "\r\nSub A ()\r\n" + marker() + "\r\nSub B ()\r\n" + marker());
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.fs.Contents("P.TXT"),
            CrLfLines({"【P.MAK】", "\r", "[M.BAS]", "M.BAS(1):           " + marker(),
                       "M.BAS(2):           Sub A ()", "M.BAS(3):           " + marker(),
                       "M.BAS(4):           Sub B ()", "M.BAS(5):           " + marker(),
                       "[total]       5", "\r", "【total】     5"}));
  EXPECT_TRUE(h.ui.questions.empty());
}

// The guard against a listing that would replace a module reads every line of
// the project, past the marker.
TEST_P(MarkerTextTest, DoesNotHideAModuleFromTheGuard) {
  UseSettings("EXTENSIONS=BAS\r\n");
  h.fs.AddFile("A.MAK", "FORM1.FRM\r\n" + marker() + "\r\nA.BAS\r\n");
  h.fs.AddFile("FORM1.FRM", "Sub Form_Load ()\r\n");
  h.fs.AddFile("A.BAS", "Sub Keep ()\r\n");
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.fs.Contents("A.BAS"), "Sub Keep ()\r\n");
  EXPECT_TRUE(h.ui.questions.empty());
  EXPECT_EQ(h.ui.reports.size(), 1u);
  EXPECT_TRUE(h.fs.created().empty());
}

// A file whose first line reads like "no such file" is still a foreign file.
TEST_P(MarkerTextTest, AsTheFirstLineOfAForeignListingIsAskedAbout) {
  h.fs.AddFile("A.MAK", "");
  const std::string foreign = marker() + "\r\nnotes\r\n";
  h.fs.AddFile("A.TXT", foreign);
  h.ui.answers = {Answer::kCancel};
  EXPECT_EQ(h.Run(), kExitCancelled);
  EXPECT_EQ(
      h.ui.questions,
      std::vector<std::string>{
          Sjis("抽出ファイル(A.TXT)と同名のファイルがあります\r\r上書きします、よろしいですか？")});
  EXPECT_EQ(h.fs.Contents("A.TXT"), foreign);
  EXPECT_EQ(h.fs.OpenHandles(), 0);
}

INSTANTIATE_TEST_SUITE_P(Markers, MarkerTextTest,
                         ::testing::Values(MarkerCase{"Eof", "[/*eof]"},
                                           MarkerCase{"EofAndMore", "[/*eof] Sub X ()"},
                                           MarkerCase{"ErrorFiftyThree", "[/*error] 53"},
                                           MarkerCase{"ErrorSeventySix", "[/*error] 76"},
                                           MarkerCase{"ErrorWithoutNumber", "[/*error]"},
                                           MarkerCase{"ErrorAndMore", "[/*error] 53 x"},
                                           MarkerCase{"Reset", "[/*reset]"},
                                           MarkerCase{"Null", "[/*null]"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qorvex
