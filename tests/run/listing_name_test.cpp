// Listing names of project names with several dots, or none: the extension
// takes the place of what follows the last dot, and a listing name that is
// any project of the directory is refused.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fakes/case_names.h"
#include "fakes/run_harness.h"
#include "fakes/test_text.h"
#include "run/listing_layout.h"

namespace qorvex {
namespace {

using test::PrintTo;

// One project name, the configured extension and the listing name the two must give. The function
// is called directly here, without a file system or a run.
struct NameCase {
  const char* name;
  std::string project;
  std::string extensions;
  std::string listing;
};

class ListingNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ListingNameTest, ReplacesWhatFollowsTheLastDot) {
  EXPECT_EQ(ListingName(GetParam().project, GetParam().extensions), GetParam().listing);
}

// Only the part after the last dot goes, so ORDERS.OLD.MAK keeps ORDERS.OLD and A..MAK keeps both
// its dots. The extension is put in as it stands, even with a dot of its own: ORDERS.MAK with
// V2.MAK gives ORDERS.V2.MAK. A name without a dot gets one, while ORDERS. already has it and gets
// no second. The second byte of 表 in Shift JIS is 0x5C, the code of a backslash, so that case
// fails if the name is cut at that byte.
INSTANTIATE_TEST_SUITE_P(
    Names, ListingNameTest,
    ::testing::Values(NameCase{"DosName", "SAMPLE.MAK", "TXT", "SAMPLE.TXT"},
                      NameCase{"TwoDots", "ORDERS.OLD.MAK", "TXT", "ORDERS.OLD.TXT"},
                      NameCase{"DotsSideBySide", "A..MAK", "TXT", "A..TXT"},
                      NameCase{"OnlyAnExtension", ".MAK", "TXT", ".TXT"},
                      NameCase{"AnExtensionWithADot", "ORDERS.MAK", "V2.MAK", "ORDERS.V2.MAK"},
                      NameCase{"DoubleByteName", Sjis("表.MAK"), "TXT", Sjis("表.TXT")},
                      NameCase{"NoDotGetsOne", "ORDERS", "TXT", "ORDERS.TXT"},
                      NameCase{"ADotAtTheEnd", "ORDERS.", "TXT", "ORDERS.TXT"}),
    [](const auto& info) { return info.param.name; });

struct DotsCase {
  const char* name;
  std::string extensions;
  std::vector<std::string> projects;
  std::map<std::string, std::string> written;  // listing -> the project in its header
  // Number of projects that get no listing; the run must make one report for each.
  std::size_t refused;
};

class SeveralDotsTest : public ::testing::TestWithParam<DotsCase> {};

TEST_P(SeveralDotsTest, EachProjectGetsItsOwnListingOrIsRefused) {
  const DotsCase& c = GetParam();
  RunHarness h;
  h.fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\nEXTENSIONS=" + c.extensions + "\r\n");
  // This line names no module, so a listing is just the header, a separator and a total of 0, and
  // no question about a missing module can come up.
  const std::string project = "ProjWinShow=2\r\n";
  for (const std::string& name : c.projects) h.fs.AddFile(name, project);
  EXPECT_EQ(h.Run(), kExitHandled);
  for (const auto& [listing, header] : c.written) {
    EXPECT_EQ(h.fs.Contents(listing), CrLfLines({"【" + header + "】", "\r", "【total】     0"}))
        << listing;
  }
  for (const std::string& name : c.projects) EXPECT_EQ(h.fs.Contents(name), project) << name;
  // The loop above finds the listings that must exist; the equal count shows that no further file
  // was created, for instance for a refused project.
  EXPECT_EQ(h.fs.created().size(), c.written.size());
  EXPECT_EQ(h.ui.reports.size(), c.refused);
  EXPECT_TRUE(h.ui.questions.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SeveralDotsTest,
    ::testing::Values(DotsCase{"OneStemTwoListings",
                               "TXT",
                               {"ORDERS.MAK", "ORDERS.OLD.MAK"},
                               {{"ORDERS.TXT", "ORDERS.MAK"}, {"ORDERS.OLD.TXT", "ORDERS.OLD.MAK"}},
                               0},
                      // Each listing is its own project.
                      DotsCase{
                          "ExtensionMakRefusesBoth", "MAK", {"ORDERS.V2.MAK", "ORDERS.MAK"}, {}, 2},
                      // The listing of ORDERS.MAK would be the other project.
                      DotsCase{"AListingThatIsASiblingProjectIsRefused",
                               "V2.MAK",
                               {"ORDERS.MAK", "ORDERS.V2.MAK"},
                               {{"ORDERS.V2.V2.MAK", "ORDERS.V2.MAK"}},
                               1},
                      DotsCase{"TheSiblingInAnyLetterCase",
                               "v2.mak",
                               {"orders.mak", "ORDERS.V2.MAK"},
                               {{"ORDERS.V2.v2.mak", "ORDERS.V2.MAK"}},
                               1},
                      DotsCase{"DosNamesAsBefore",
                               "TXT",
                               {"A.MAK", "SAMPLE.MAK"},
                               {{"A.TXT", "A.MAK"}, {"SAMPLE.TXT", "SAMPLE.MAK"}},
                               0}),
    [](const auto& info) { return info.param.name; });

// A directory of many projects: each listing is compared with the projects'
// files as taken once for the run, never with each of them again (which made
// 3,000 projects cost the square of their number), also under --vbp.
TEST(ManyProjectsTest, EachProjectsFileIsLookedAtOnceForTheRun) {
  const auto looks = [](int projects, bool vbp) {
    RunOptions options;
    options.vbp = vbp;
    RunHarness h(options);
    h.fs.AddFile("A.BAS", "Sub Main ()\r\n");
    for (int i = 0; i < projects; ++i) {
      const std::string stem = "P" + std::to_string(i);
      h.fs.AddFile(stem + ".MAK", "A.BAS\r\n");
      // An earlier run's listing, which the comparison looks at.
      h.fs.AddFile(stem + ".TXT", CrLfLines({"【" + stem + ".MAK】"}));
    }
    EXPECT_EQ(h.Run(), kExitHandled);
    EXPECT_TRUE(h.ui.questions.empty());
    EXPECT_EQ(h.fs.created().size(), static_cast<std::size_t>(projects));
    return h.faults.identitiesTaken();
  };
  for (bool vbp : {false, true}) {
    const int few = looks(10, vbp);
    EXPECT_LE(looks(40, vbp), 4 * few) << "--vbp " << vbp << ": " << few << " for 10 projects";
  }
}

}  // namespace
}  // namespace qorvex
