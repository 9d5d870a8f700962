/*
 * Runs whole projects against a fake file system and a fake user and compares the listing, the
 * questions and the exit status with what is expected. Much of it turns on the column where the
 * selected text begins: it starts at 20, grows when a prefix does not fit, and a growth after
 * lines were written calls for a second pass over the project. The table covers small projects;
 * the tests after it cover the second pass, large modules, the count fields, the wording of the
 * questions and a project file that cannot be opened.
 */
#include "run/project_scan.h"
#include "fakes/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "fakes/run_harness.h"
#include "fakes/test_text.h"
#include "run/listing_layout.h"

namespace qorvex {
namespace {

using test::PrintTo;

// A module of `count` lines, each a comment but for the ones given.
std::string Module(int count, const std::map<int, std::string>& lines) {
  std::string bytes;
  for (int k = 1; k <= count; ++k) {
    auto it = lines.find(k);
    // Line numbers count from 1 as in the listing, and a key outside 1 to count is left out
    // without notice. The filler begins with an apostrophe, so it is not selected as a Sub, yet it
    // counts in the module's total.
    bytes += (it != lines.end() ? Sjis(it->second) : "' line " + std::to_string(k)) + "\r\n";
  }
  return bytes;
}

// The line numbers give the prefixes in the listings below: "FORM1.FRM(40):" is 14 bytes and gets
// 6 blanks to reach column 20, "MODULE1.BAS(3):" is 15 and gets 5. The totals 60 and 20 are the
// line counts given here.
const std::string kForm1 = Module(60, {{40, "Sub Form_Load ()"}, {52, "Sub OkButton_Click ()"}});
const std::string kModule1 = Module(20, {{3, "Sub Init ()"}});

struct ScanCase {
  const char* name;
  std::vector<std::string> project;                          // lines of SAMPLE.MAK
  std::vector<std::pair<std::string, std::string>> modules;  // name, bytes
  std::vector<std::string> listing;                          // expected lines of SAMPLE.TXT
  std::string string = "0";
  std::vector<Answer> answers = {};
  int status = kExitHandled;
  // The exact number, so a question that a case does not expect fails it too.
  int questions = 0;
};

class ScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, WritesTheListing) {
  const ScanCase& c = GetParam();
  RunHarness h;
  std::string project;
  for (const std::string& line : c.project) project += Sjis(line) + "\r\n";
  h.fs.AddFile("SAMPLE.MAK", project);
  // The bytes go in unconverted: the binary cases need their raw first bytes, and Module has
  // already converted the text it was given.
  for (const auto& [name, bytes] : c.modules) h.fs.AddFile(name, bytes);
  h.fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\nSTRING=" + Sjis(c.string) + "\r\n");
  h.ui.answers.assign(c.answers.begin(), c.answers.end());

  EXPECT_EQ(h.Run(), c.status);
  std::string expected;
  // A line given as "\r" becomes "\r\r\n" here: the separator before each module and before the
  // project total is a line holding a lone carriage return.
  for (const std::string& line : c.listing) expected += Sjis(line) + "\r\n";
  EXPECT_EQ(h.fs.Contents("SAMPLE.TXT"), expected);
  EXPECT_EQ(h.ui.questions.size(), static_cast<std::size_t>(c.questions));
}

// Only the .FRM and .BAS lines name modules; the window setting and the .VBX line leave nothing in
// the listing.
const std::vector<std::string> kSampleProject = {"FORM1.FRM", "ProjWinSize=152,402,248,215",
                                                 "MODULE1.BAS", "C:\\WINDOWS\\SYSTEM\\THREED.VBX"};

// A prefix fits while it is shorter than the column; otherwise the column becomes its length plus
// 3. "C:\SRC\LONGNAME.BAS(12):" is 24 bytes, so the column moves from 20 to 27 and the 14 bytes of
// "FORM1.FRM(40):" get 13 blanks in the second pass. A module skipped after OK keeps its header
// and a total of 0, while Cancel ends the listing right at the header, with no total for the
// module or the project.
INSTANTIATE_TEST_SUITE_P(
    Listings, ScanTest,
    ::testing::Values(
        ScanCase{
            "TheSampleProject",
            kSampleProject,
            {{"FORM1.FRM", kForm1}, {"MODULE1.BAS", kModule1}},
            {"【SAMPLE.MAK】", "\r", "[FORM1.FRM]", "FORM1.FRM(40):      Sub Form_Load ()",
             "FORM1.FRM(52):      Sub OkButton_Click ()", "[total]      60", "\r", "[MODULE1.BAS]",
             "MODULE1.BAS(3):     Sub Init ()", "[total]      20", "\r", "【total】    80"}},
        ScanCase{
            "ALongNameWidensEveryPrefixInASecondPass",
            {"FORM1.FRM", "MODULE1.BAS", "C:\\SRC\\LONGNAME.BAS"},
            {{"FORM1.FRM", kForm1},
             {"MODULE1.BAS", kModule1},
             {"C:\\SRC\\LONGNAME.BAS", Module(15, {{12, "Sub Long ()"}})}},
            {"【SAMPLE.MAK】", "\r", "[FORM1.FRM]", "FORM1.FRM(40):             Sub Form_Load ()",
             "FORM1.FRM(52):             Sub OkButton_Click ()", "[total]      60", "\r",
             "[MODULE1.BAS]", "MODULE1.BAS(3):            Sub Init ()", "[total]      20", "\r",
             "[C:\\SRC\\LONGNAME.BAS]", "C:\\SRC\\LONGNAME.BAS(12):   Sub Long ()",
             "[total]      15", "\r", "【total】    95"}},
        ScanCase{"NoModule",
                 {"ProjWinShow=2", "Title=\"X\""},
                 {},
                 {"【SAMPLE.MAK】", "\r", "【total】     0"}},
        ScanCase{"MissingModuleSkippedAfterOk",
                 {"GONE.BAS", "MODULE1.BAS"},
                 {{"MODULE1.BAS", kModule1}},
                 {"【SAMPLE.MAK】", "\r", "[GONE.BAS]", "[total]       0", "\r", "[MODULE1.BAS]",
                  "MODULE1.BAS(3):     Sub Init ()", "[total]      20", "\r", "【total】    20"},
                 "0",
                 {Answer::kOk},
                 kExitHandled,
                 1},
        ScanCase{"MissingModuleCancelEndsAtItsHeader",
                 {"MODULE1.BAS", "GONE.BAS", "MODULE1.BAS"},
                 {{"MODULE1.BAS", kModule1}},
                 {"【SAMPLE.MAK】", "\r", "[MODULE1.BAS]", "MODULE1.BAS(3):     Sub Init ()",
                  "[total]      20", "\r", "[GONE.BAS]"},
                 "0",
                 {Answer::kCancel},
                 kExitCancelled,
                 1},
        ScanCase{"BinaryModulesAreSkipped",
                 {"B253.BAS", "B252.BAS", "FORM1.FRM"},
                 {{"B253.BAS", "\xfd\x05\x02 binary\r\nSub Hidden ()\r\n"},
                  {"B252.BAS", "\xfc\x05\x02\r\nSub Hidden ()\r\n"},
                  {"FORM1.FRM", "\x88\x9f Sub? no\r\nSub Shown ()\r\n"}},
                 {"【SAMPLE.MAK】", "\r", "[B253.BAS]", "[total]       0", "\r", "[B252.BAS]",
                  "[total]       0", "\r", "[FORM1.FRM]", "FORM1.FRM(2):       Sub Shown ()",
                  "[total]       2", "\r", "【total】     2"},
                 "0",
                 {Answer::kOk, Answer::kOk},
                 kExitHandled,
                 2},
        ScanCase{"OnlySubWithOneBlankAtTheStartIsSelected",
                 {"M.BAS"},
                 {{"M.BAS", Module(6, {{1, "Sub"},
                                       {2, " Sub Indented ()"},
                                       {3, "SUB CAPITALS ()"},
                                       {4, "Function F ()"},
                                       {5, "Sub\tTab ()"},
                                       {6, "Sub Real ()"}})}},
                 {"【SAMPLE.MAK】", "\r", "[M.BAS]", "M.BAS(6):           Sub Real ()",
                  "[total]       6", "\r", "【total】     6"}},
        ScanCase{"TheStringSelectsToo,TwiceWithSub",
                 {"M.BAS"},
                 {{"M.BAS", Module(3, {{1, "Sub A () ' ★"}, {2, "  x = 1 ' ★ here"}})}},
                 {"【SAMPLE.MAK】", "\r", "[M.BAS]", "M.BAS(1):           Sub A () ' ★",
                  "M.BAS(1):           Sub A () ' ★", "M.BAS(2):             x = 1 ' ★ here",
                  "[total]       3", "\r", "【total】     3"},
                 "★"},
        ScanCase{"AnEmptyStringSelectsEveryNonEmptyLine",
                 {"M.BAS"},
                 {{"M.BAS", "a\r\n\r\nb\r\n"}},
                 {"【SAMPLE.MAK】", "\r", "[M.BAS]", "M.BAS(1):           a",
                  "M.BAS(3):           b", "[total]       3", "\r", "【total】     3"},
                 ""},
        ScanCase{"AModuleNamedTwiceIsListedTwice",
                 {"MODULE1.BAS", "module1.bas"},
                 {{"MODULE1.BAS", kModule1}},
                 {"【SAMPLE.MAK】", "\r", "[MODULE1.BAS]", "MODULE1.BAS(3):     Sub Init ()",
                  "[total]      20", "\r", "[module1.bas]", "module1.bas(3):     Sub Init ()",
                  "[total]      20", "\r", "【total】    40"}},
        ScanCase{"PrefixWidthsAroundTwenty",
                 {"ABCDEFGHIJ.BAS"},
                 {{"ABCDEFGHIJ.BAS",
                   Module(100, {{1, "Sub A ()"}, {10, "Sub B ()"}, {100, "Sub C ()"}})}},
                 // 18 and 19 bytes fit at 20; 20 bytes widens to 23 (never a module
                 // line right after its colon), so the first two need a second pass.
                 {"【SAMPLE.MAK】", "\r", "[ABCDEFGHIJ.BAS]", "ABCDEFGHIJ.BAS(1):     Sub A ()",
                  "ABCDEFGHIJ.BAS(10):    Sub B ()", "ABCDEFGHIJ.BAS(100):   Sub C ()",
                  "[total]     100", "\r", "【total】   100"}},
        ScanCase{"ANineteenBytePrefixGetsOneBlank",
                 {"ABCDEFGHIJ.BAS"},
                 {{"ABCDEFGHIJ.BAS", Module(10, {{10, "Sub Y ()"}})}},
                 {"【SAMPLE.MAK】", "\r", "[ABCDEFGHIJ.BAS]", "ABCDEFGHIJ.BAS(10): Sub Y ()",
                  "[total]      10", "\r", "【total】    10"}},
        ScanCase{
            "ATwentyThreeBytePrefixGetsThreeBlanks",
            {"ABCDEFGHIJKLMNOP.BAS"},
            {{"ABCDEFGHIJKLMNOP.BAS", Module(10, {{10, "Sub Z ()"}})}},
            {"【SAMPLE.MAK】", "\r", "[ABCDEFGHIJKLMNOP.BAS]",
             "ABCDEFGHIJKLMNOP.BAS(10):   Sub Z ()", "[total]      10", "\r", "【total】    10"}},
        ScanCase{
            "ModuleLinesAreRecognisedByTheirFirstEnding",
            {"form1.Frm", "A.FRM.BAS", "B.BAS.FRM", "C.BAS.BAS", "D.FRM ", "E.FRX"},
            {{"form1.Frm", "Sub F ()\r\n"}, {"B.BAS.FRM", ""}},
            {"【SAMPLE.MAK】", "\r", "[form1.Frm]", "form1.Frm(1):       Sub F ()",
             "[total]       1", "\r", "[B.BAS.FRM]", "[total]       0", "\r", "【total】     1"}},
        ScanCase{"AResetTextInTheFilesIsAnOrdinaryLine",
                 {"[/*reset]", "M.BAS", "[/*reset]"},
                 {{"M.BAS", "[/*reset]\r\nSub After ()\r\n[/*reset]\r\n"}},
                 {"【SAMPLE.MAK】", "\r", "[M.BAS]", "M.BAS(2):           Sub After ()",
                  "[total]       3", "\r", "【total】     3"}}),
    [](const auto& info) {
      std::string name = info.param.name;
      // Test names must not contain a comma, and one case name has one. The name is a copy, so the
      // table keeps its text.
      std::erase(name, ',');
      return name;
    });

// "A_MUCH_LONGER_NAME.BAS(1):" is 26 bytes and widens the column after the line of SHORT.BAS was
// written, so SAMPLE.MAK needs a second pass. OTHER.MAK fits column 20 and needs none, which is
// why the second text appears just once.
TEST(ScanProgressTest, TheSecondPassShowsItsOwnProgressText) {
  RunHarness h;
  h.fs.AddFile("SAMPLE.MAK", "SHORT.BAS\r\nA_MUCH_LONGER_NAME.BAS\r\n");
  h.fs.AddFile("SHORT.BAS", "Sub A ()\r\n");
  h.fs.AddFile("A_MUCH_LONGER_NAME.BAS", "Sub B ()\r\n");
  h.fs.AddFile("OTHER.MAK", "SHORT.BAS\r\n");
  ASSERT_EQ(h.Run(), kExitHandled);
  std::vector<std::string> progress;
  for (const std::string& e : h.ui.events) {
    if (e.starts_with("progress:")) progress.push_back(e.substr(9));
  }
  EXPECT_EQ(progress, (std::vector<std::string>{Sjis("実行中"), Sjis("実行中"), Sjis("実行２")}));
}

// A second pass writes again what the first selected, reading no module,
// unless the first asked a question (the design asks it again) or picked a
// line longer than is kept; the listing is the same either way.
TEST(ScanProgressTest, TheSecondPassReadsTheModulesOnlyWhenItMust) {
  const struct {
    const char* name;
    std::string missing;  // a module line of the project, first, or ""
    std::string shortModule;
    bool readAgain;
  } cases[] = {
      {"no question", "", "Sub A ()\r\n", false},
      {"a question", "GONE.BAS\r\n", "Sub A ()\r\n", true},
      {"a line longer than is kept", "", "Sub " + std::string(100 * 1024, 'x') + "\r\n", true},
  };
  for (const auto& c : cases) {
    // The same modules under names that fit the column and names that widen
    // it after the first line: the second project's listing is written twice.
    std::string listings[2];
    int opens[2];
    // The first round, with B.BAS, fits column 20 and gives the number of opens of a single pass.
    // The second round differs only in the longer name, so opens beyond that number come from the
    // second pass.
    for (int twice = 0; twice < 2; ++twice) {
      RunHarness h;
      const std::string longer = twice ? "A_MUCH_LONGER_NAME.BAS" : "B.BAS";
      h.fs.AddFile("SAMPLE.MAK", c.missing + "SHORT.BAS\r\n" + longer + "\r\n");
      h.fs.AddFile("SHORT.BAS", c.shortModule);
      h.fs.AddFile(longer, "Sub B ()\r\n");
      ASSERT_EQ(h.Run(), kExitHandled) << c.name;
      opens[twice] = h.faults.Calls(FaultInjectionFileSystem::Op::kOpen);
      listings[twice] = h.fs.Contents("SAMPLE.TXT");
    }
    // The two rounds are compared with each other because the count covers every open of a run,
    // not just those of modules.
    EXPECT_EQ(opens[1] > opens[0], c.readAgain) << c.name;
    // The longer name's 26 bytes set the column to 29, so the 13 bytes of "SHORT.BAS(1):" must be
    // followed by 16 blanks, even where the line was too long to be kept.
    EXPECT_NE(listings[1].find("SHORT.BAS(1):" + std::string(16, ' ') + "Sub "), std::string::npos)
        << c.name << " at the final width";
  }
}

// Every selected line stands at the final column whatever the size of what
// holds it: a module with more lines than wait to be written at once and one
// line longer than is held whole, its column growing after the first line (a
// second pass) or not, its lines kept for that pass or read again after a
// question.
TEST(ScanListingTest, EveryLineStandsAtTheFinalColumnWhateverTheModulesSize) {
  const struct {
    const char* name;
    std::string missing;  // a module named first that is not there, or ""
    std::string entry;
    bool twoPasses;
  } cases[] = {
      {"one pass", "", "M.BAS", false},
      {"one pass after a question", "GONE.BAS", "M.BAS", false},
      // "ABCDEFGHIJKL.BAS(1):" widens the column to 23 and "(1000):" to 26.
      {"two passes from what was kept", "", "ABCDEFGHIJKL.BAS", true},
      {"two passes reading again after a question", "GONE.BAS", "ABCDEFGHIJKL.BAS", true},
  };
  std::string module;
  std::vector<std::pair<long long, std::string>> selected;
  for (long long k = 1; k <= 3000; ++k) {
    // The multiples of 3 are taken first, so the long line's number must not be one of them: 601
    // is 3 * 200 + 1. That leaves 1000 comments and 2000 selected lines.
    std::string line = k % 3 == 0 ? "' comment " + std::to_string(k)
                       : k == 601 ? "Sub " + std::string(100 * 1024, 'x')
                                  : "Sub P" + std::to_string(k) + " ()" + std::string(40, 'y');
    if (line.starts_with("Sub ")) selected.emplace_back(k, line);
    module += line + "\r\n";
  }
  for (const auto& c : cases) {
    RunHarness h;
    h.fs.AddFile("SAMPLE.MAK",
                 (c.missing.empty() ? "" : c.missing + "\r\n") + c.entry + "\r\nB.BAS\r\n");
    h.fs.AddFile(c.entry, module);
    h.fs.AddFile("B.BAS", "Sub B ()\r\n");
    ASSERT_EQ(h.Run(), kExitHandled) << c.name;

    std::vector<std::pair<std::string, std::string>> lines;  // prefix, text
    for (const auto& [k, text] : selected) {
      lines.emplace_back(c.entry + "(" + std::to_string(k) + "):", text);
    }
    lines.emplace_back("B.BAS(1):", "Sub B ()");
    long long width = kFirstPrefixWidth;
    for (const auto& line : lines) {
      width = PrefixWidthFor(static_cast<long long>(line.first.size()), width);
    }
    auto padded = [&](std::size_t k) {
      // The final column is greater than every prefix length, so the difference is at least 1.
      // "B.BAS(1):" with its 9 bytes gets 17 blanks at column 26 and 11 at column 20.
      return lines[k].first + std::string(width - lines[k].first.size(), ' ') + lines[k].second +
             "\r\n";
    };
    std::string expected = Sjis("【SAMPLE.MAK】") + "\r\n";
    if (!c.missing.empty()) expected += "\r\r\n[" + c.missing + "]\r\n[total]       0\r\n";
    expected += "\r\r\n[" + c.entry + "]\r\n";
    // Stops before the last entry, which belongs to B.BAS and goes under that module's own header.
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) expected += padded(k);
    expected += "[total]    3000\r\n\r\r\n[B.BAS]\r\n" + padded(lines.size() - 1);
    expected += "[total]       1\r\n\r\r\n" + Sjis("【total】  3001") + "\r\n";
    const std::string listing = h.fs.Contents("SAMPLE.TXT");
    // Compared as a plain condition, so a failure prints the two sizes and not two listings of
    // more than 100 KiB each.
    EXPECT_TRUE(listing == expected) << c.name << ": the listing differs, " << listing.size()
                                     << " bytes against " << expected.size();
    // The column may grow twice, from 20 to 23 to 26, and still only one second pass is expected.
    EXPECT_EQ(std::count(h.ui.events.begin(), h.ui.events.end(), "progress:" + Sjis("実行２")),
              c.twoPasses ? 1 : 0)
        << c.name;
  }
}

// Both totals are right-aligned in a field of six, after two more blanks in a module's line.
// 100000 is the smallest count that fills the field, so the run below shows it reached by counting
// real lines.
TEST(ScanCountTest, SixDigitCountsFillTheFieldAndLongerOnesAreWrittenWhole) {
  EXPECT_EQ(ModuleTotalLine(123456), "[total]  123456");
  EXPECT_EQ(ModuleTotalLine(1234567), "[total]  1234567");
  EXPECT_EQ(ProjectTotalLine(0), Sjis("【total】     0"));
  RunHarness h;
  std::string big;
  for (int i = 0; i < 100000; ++i) big += "x\r\n";
  h.fs.AddFile("SAMPLE.MAK", "BIG.BAS\r\n");
  h.fs.AddFile("BIG.BAS", big);
  ASSERT_EQ(h.Run(), kExitHandled);
  EXPECT_NE(h.fs.Contents("SAMPLE.TXT").find("[total]  100000\r\n"), std::string::npos);
}

TEST(ScanMessageTest, MissingAndBinaryModulesAreNamedInTheQuestions) {
  RunHarness h;
  h.fs.AddFile("SAMPLE.MAK", "GONE.BAS\r\nBIN.FRM\r\n");
  // 0xFF as the first byte marks a binary module, like 0xFD and 0xFC in the table above; a module
  // starting with 0x88 is read as text there.
  h.fs.AddFile("BIN.FRM", "\xff\x01");
  ASSERT_EQ(h.Run(), kExitHandled);
  ASSERT_EQ(h.ui.questions.size(), 2u);
  // The questions come in the order of the project's lines. The text must match byte for byte,
  // including the lone carriage returns and the full-width opening but half-width closing
  // parenthesis around the module name.
  EXPECT_EQ(h.ui.questions[0],
            Sjis("プロジェクトファイル(SAMPLE.MAK)の\rモジュール（GONE.BAS)がありません"
                 "。\r\r無視します、よろしいですか？"));
  EXPECT_EQ(h.ui.questions[1],
            Sjis("バイナリ保存されています。\r(SAMPLE.MAK)の\rモジュール（BIN.FRM)"
                 "\r\r無視します、よろしいですか？"));
  EXPECT_EQ(std::count(h.ui.events.begin(), h.ui.events.end(), "question"), 2);
}

// Every skipped binary module used to stay open; after ten of them no module
// could be opened any more and the rest were reported as missing.
TEST(ScanMessageTest, FiftyBinaryModulesAreEachReportedAsBinary) {
  RunHarness h;
  std::string project;
  for (int i = 0; i < 50; ++i) {
    const std::string name = "BIN" + std::to_string(i) + ".BAS";
    project += name + "\r\n";
    h.fs.AddFile(name, "\xfc\x05\x02\x00\x00");
  }
  h.fs.AddFile("SAMPLE.MAK", project);
  ASSERT_EQ(h.Run(), kExitHandled);
  ASSERT_EQ(h.ui.questions.size(), 50u);
  // Looks at the last question because a handle shortage would show in the late modules, which
  // would then be asked about as missing rather than binary.
  EXPECT_TRUE(h.ui.questions.back().starts_with(Sjis("バイナリ保存されています。")));
  EXPECT_EQ(h.fs.OpenHandles(), 0);
}

// Listed, then no longer readable (its permission changed): a listing
// without modules would take the place of the good one.
TEST(ScanMessageTest, AProjectFileThatCannotBeOpenedEndsTheRunKeepingItsListing) {
  RunHarness h;
  h.fs.AddFile("SAMPLE.MAK", "M.BAS\r\n");
  // Begins with the header a run writes for this project, so it stands for an earlier listing and
  // not for a foreign file.
  const std::string earlier = CrLfLines({"【SAMPLE.MAK】", "an earlier listing"});
  h.fs.AddFile("SAMPLE.TXT", earlier);
  // The file must be added before it is denied: the run still finds the project by its name and
  // fails only on opening it.
  h.fs.Deny("SAMPLE.MAK", kErrPermissionDenied);
  EXPECT_EQ(h.Run(), kExitFailed);
  EXPECT_EQ(h.fs.Contents("SAMPLE.TXT"), earlier);
  EXPECT_NE(h.endMessage.find("(SAMPLE.MAK)"), std::string::npos) << h.endMessage;
  // The earlier listing must be untouched, and no replacement for it may be left waiting once the
  // run has failed.
  EXPECT_EQ(h.fs.PendingReplacements(), 0);
}

}  // namespace
}  // namespace qorvex
