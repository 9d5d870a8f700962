// Inputs that the fuzz targets in fuzz/ found, each cut down to the smallest
// one that shows the fault, with the listing it must give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/case_names.h"
#include "fakes/run_harness.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

using test::PrintTo;

struct RegressionCase {
  const char* name;
  std::string project;                                       // bytes of P.MAK
  std::vector<std::pair<std::string, std::string>> modules;  // name, bytes
  std::vector<std::string> listing;                          // lines of P.TXT
  std::size_t questions;
};

class FuzzRegressionTest : public ::testing::TestWithParam<RegressionCase> {};

TEST_P(FuzzRegressionTest, GivesTheExpectedListing) {
  const RegressionCase& c = GetParam();
  RunHarness h;
  h.fs.AddFile("P.MAK", c.project);
  for (const auto& [name, bytes] : c.modules) h.fs.AddFile(name, bytes);
  EXPECT_EQ(h.Run(), kExitHandled);
  std::string expected;
  for (const std::string& line : c.listing) expected += Sjis(line) + "\r\n";
  EXPECT_EQ(h.fs.Contents("P.TXT"), expected);
  EXPECT_EQ(h.ui.questions.size(), c.questions);
  EXPECT_TRUE(h.ui.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Found, FuzzRegressionTest,
                         ::testing::Values(
                             // A project-file line that begins with "[/*error]" was taken for the
                             // reader's failure to open the project: the pass ended there, the
                             // modules after it were lost and the project was reported as
                             // unreadable. It is a line like any other (here a module's name).
                             RegressionCase{"ErrorTextAsAModuleLine",
                                            "[/*error].BAS",
                                            {},
                                            {"【P.MAK】", "\r", "[[/*error].BAS]",
                                             "[total]       0", "\r", "【total】     0"},
                                            1},
                             RegressionCase{
                                 "ErrorTextBeforeAModule",
                                 "[/*error] 53\r\nM.BAS\r\n",
                                 {{"M.BAS", "Sub A ()\r\n"}},
                                 {"【P.MAK】", "\r", "[M.BAS]", "M.BAS(1):           Sub A ()",
                                  "[total]       1", "\r", "【total】     1"},
                                 0}),
                         [](const auto& info) { return info.param.name; });

// The same line stopped the search for a listing that would replace one of
// the project's modules: the module after it was overwritten after one OK.
TEST(FuzzRegressionTest, AnErrorTextDoesNotHideAModuleTheListingWouldReplace) {
  RunHarness h;
  h.fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\nEXTENSIONS=BAS\r\n");
  h.fs.AddFile("A.MAK", "[/*error] 53\r\nA.BAS\r\n");
  h.fs.AddFile("A.BAS", "Sub Keep ()\r\n");
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.fs.Contents("A.BAS"), "Sub Keep ()\r\n");
  EXPECT_TRUE(h.ui.questions.empty());
  EXPECT_EQ(h.ui.reports.size(), 1u);
}

// A project that names its own listing as a module (the extension BAS and a
// module P.BAS that is not there): the scan read the listing it was writing.
// Once the writer's buffer had reached the file, every line read gave a
// longer line written, and the run never ended. The module is missing, as it
// was before the listing was created.
TEST(FuzzRegressionTest, AModuleNamedLikeTheListingIsMissingAndTheRunEnds) {
  RunHarness h;
  h.fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\nEXTENSIONS=BAS\r\nSTRING=\r\n");
  std::string module;
  for (int i = 0; i < 5000; ++i) module += "a\n";
  h.fs.AddFile("P.MAK", "M.FRM\r\np.bas\r\n");
  h.fs.AddFile("M.FRM", module);
  EXPECT_EQ(h.Run(), kExitHandled);
  const std::string listing = h.fs.Contents("P.BAS");
  EXPECT_NE(listing.find("\r\n[p.bas]\r\n[total]       0\r\n"), std::string::npos);
  EXPECT_TRUE(listing.ends_with(Sjis("【total】  5000") + "\r\n"));
  ASSERT_EQ(h.ui.questions.size(), 1u);
  EXPECT_EQ(h.ui.questions[0], Sjis("プロジェクトファイル(P.MAK)の\rモジュール（p.bas)がありません"
                                    "。\r\r無視します、よろしいですか？"));
}

}  // namespace
}  // namespace qorvex
