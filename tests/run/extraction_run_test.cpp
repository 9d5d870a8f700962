#include "run/extraction_run.h"
#include "fakes/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <optional>

#include "channels/file_failure.h"
#include "fakes/run_harness.h"
#include "fakes/test_text.h"
#include "run/listing_layout.h"
#include "run/listing_output.h"

namespace qorvex {
namespace {

using test::PrintTo;

// A listing of a project that names no module.
std::string EmptyListing(const std::string& project) {
  return CrLfLines({"【" + project + "】", "\r", "【total】     0"});
}

const std::string kM1ForA =
    Sjis("抽出ファイル(A.TXT)と同名のファイルがあります\r\r上書きします、よろしいですか？");

TEST(RunTest, NoProjectShowsTheProgressWindowAndWritesNothing) {
  RunHarness h;
  h.fs.AddFile("README.DOC", "x");
  h.fs.AddDirectory("DIR.MAK");  // a directory named like a project is no project
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_TRUE(h.ui.progressShown);
  EXPECT_TRUE(h.fs.created().empty());
  EXPECT_EQ(h.run.state().projectOrdinal, 0);
}

// A directory that cannot be read is not one without projects: the run
// ends as after a file error, naming the directory and the reason.
TEST(RunTest, ACurrentDirectoryThatCannotBeReadEndsTheRunWithAFileError) {
  for (const bool vbp : {false, true}) {
    RunOptions options;
    options.vbp = vbp;
    RunHarness h(options);
    h.fs.AddFile("A.MAK", "");
    h.fs.FailListing(".", kErrDeviceIo);
    EXPECT_EQ(h.Run(), kExitFailed);
    EXPECT_EQ(h.endMessage, Sjis("ディレクトリ(.)を読み込めません: read error")) << vbp;
    EXPECT_TRUE(h.fs.created().empty());
  }
}

// Otherwise silent, a run without a project says so; the status stays 0.
TEST(RunTest, NoProjectIsTold) {
  RunOptions vbp;
  vbp.vbp = true;
  for (const RunOptions& options : {RunOptions{}, vbp}) {
    RunHarness h(options);
    EXPECT_EQ(h.Run(), kExitHandled);
    const std::string told = options.vbp ? "*.mak, *.vbp" : "*.mak";
    EXPECT_EQ(std::count(h.ui.events.begin(), h.ui.events.end(),
                         "notice:" + Sjis("プロジェクトファイル(" + told + ")が見つかりません。")),
              1);
  }
  RunHarness h;
  h.fs.AddFile("A.MAK", "");
  EXPECT_EQ(h.Run(), kExitHandled);
  for (const std::string& event : h.ui.events) EXPECT_FALSE(event.starts_with("notice:")) << event;
}

TEST(RunTest, ProjectsAreHandledInNameOrderEachWithItsListing) {
  RunHarness h;
  for (const char* name : {"C.MAK", "a.mak", "B.Mak"}) h.fs.AddFile(name, "");
  EXPECT_EQ(h.Run(), kExitHandled);
  // Byte order puts capitals before small letters, so a.mak comes last. The listing takes the
  // project's name as spelled up to the extension, and the header keeps it whole, as in B.Mak.
  EXPECT_EQ(h.fs.created(), (std::vector<std::string>{"B.TXT", "C.TXT", "a.TXT"}));
  EXPECT_EQ(h.fs.Contents("B.TXT"), EmptyListing("B.Mak"));
  EXPECT_EQ(h.fs.Contents("a.TXT"), EmptyListing("a.mak"));
  EXPECT_EQ(h.run.state().projectOrdinal, 3);
  EXPECT_TRUE(h.ui.questions.empty());
}

// With EXTENSIONS=X.MAK the listing of B.MAK is B.X.MAK, a project name that
// did not exist when the directory was listed; taken as a project it would be
// refused as its own listing.
TEST(RunTest, AListingWrittenDuringTheRunIsNoProjectOfIt) {
  RunHarness h;
  h.fs.AddFile(kSettingsFile, "[QORVEX]\r\nEXTENSIONS=X.MAK\r\nSETTEI=0\r\n");
  h.fs.AddFile("B.MAK", "");
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.fs.Contents("B.X.MAK"), EmptyListing("B.MAK"));
  EXPECT_EQ(h.run.state().projectOrdinal, 1);
  EXPECT_TRUE(h.ui.reports.empty());
}

TEST(RunTest, AnEarlierListingOfTheSameProjectIsReplacedWithoutAQuestion) {
  RunHarness h;
  h.fs.AddFile("A.MAK", "");
  // The first line names the project in brackets, which marks the file as this project's own
  // listing; the text after it does not matter.
  h.fs.AddFile("A.TXT", CrLfLines({"【A.MAK】", "old line"}));
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_TRUE(h.ui.questions.empty());
  EXPECT_EQ(h.fs.Contents("A.TXT"), EmptyListing("A.MAK"));
  EXPECT_EQ(h.fs.OpenHandles(), 0);
}

struct ForeignCase {
  const char* name;
  std::string contents;
};

class ForeignFileTest : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignFileTest, IsReplacedOnlyAfterOk) {
  for (Answer answer : {Answer::kOk, Answer::kCancel}) {
    // Each answer gets a fresh harness, since the run answered OK leaves a listing of its own that
    // would no longer raise the question.
    RunHarness h;
    h.fs.AddFile("A.MAK", "M.BAS\r\n");
    h.fs.AddFile("M.BAS", "Sub S ()\r\n");
    h.fs.AddFile("A.TXT", GetParam().contents);
    h.ui.answers = {answer};
    const int status = h.Run();
    ASSERT_EQ(h.ui.questions, std::vector<std::string>{kM1ForA});
    if (answer == Answer::kOk) {
      EXPECT_EQ(status, kExitHandled);
      EXPECT_EQ(h.fs.Contents("A.TXT"),
                CrLfLines({"【A.MAK】", "\r", "[M.BAS]", "M.BAS(1):           Sub S ()",
                           "[total]       1", "\r", "【total】     1"}));
    } else {
      EXPECT_EQ(status, kExitCancelled);
      EXPECT_EQ(h.fs.Contents("A.TXT"), GetParam().contents);
    }
  }
}

// None of these begins with the bracketed name of A.MAK. The last has the right name without
// brackets, which is not enough to pass as an earlier listing.
INSTANTIATE_TEST_SUITE_P(Files, ForeignFileTest,
                         ::testing::Values(ForeignCase{"Empty", ""},
                                           ForeignCase{"OtherProject", CrLfLines({"【B.MAK】"})},
                                           ForeignCase{"AnyText", "notes\r\n"},
                                           ForeignCase{"HeaderWithoutBrackets", "A.MAK\r\n"}),
                         [](const auto& info) { return info.param.name; });

// A link, device or FIFO under the listing's name: asked about like any
// foreign file, then replaced by the listing.
TEST(RunTest, ASpecialEntryUnderTheListingsNameIsReplacedOnlyAfterOk) {
  for (Answer answer : {Answer::kOk, Answer::kCancel}) {
    RunHarness h;
    h.fs.AddFile("A.MAK", "");
    h.fs.AddSpecial("A.TXT");
    h.ui.answers = {answer};
    const int status = h.Run();
    EXPECT_EQ(h.ui.questions, std::vector<std::string>{kM1ForA});
    EXPECT_EQ(status, answer == Answer::kOk ? kExitHandled : kExitCancelled);
    // OK removes the entry itself, so the listing is a plain file in its place; Cancel leaves the
    // entry.
    EXPECT_EQ(h.fs.HasSpecial("A.TXT"), answer != Answer::kOk);
    if (answer == Answer::kOk) {
      EXPECT_EQ(h.fs.Contents("A.TXT"), EmptyListing("A.MAK"));
    }
  }
}

TEST(RunTest, CancelOnTheSecondOfThreeProjectsStopsThere) {
  RunHarness h;
  h.fs.AddFile(kWinIni, "[extensions]\r\ntxt=viewer ^.txt\r\n");
  // The bound of 999 admits all three listings, so the one started viewer shows how far the run
  // came: A.TXT was finished, B.TXT was refused and C.MAK was not reached.
  h.fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\nAUTO_OPEN=999\r\n");
  h.fs.AddFile("A.MAK", "");
  h.fs.AddFile("B.MAK", "");
  h.fs.AddFile("C.MAK", "");
  h.fs.AddFile("B.TXT", "foreign\r\n");
  h.ui.answers = {Answer::kCancel};
  EXPECT_EQ(h.Run(), kExitCancelled);
  EXPECT_EQ(h.fs.Contents("A.TXT"), EmptyListing("A.MAK"));
  EXPECT_EQ(h.fs.Contents("B.TXT"), "foreign\r\n");
  EXPECT_FALSE(h.fs.HasFile("C.TXT"));
  EXPECT_EQ(h.launcher.started,
            (std::vector<std::pair<std::string, std::string>>{{"viewer", ".\\A.TXT"}}));
  EXPECT_EQ(h.fs.OpenHandles(), 0);
}

TEST(RunTest, TheDialogIsShownWithoutASettingsFileOrWhenSetteiIsOne) {
  struct Case {
    bool file;
    std::string settei;
    int shown;
  };
  for (const Case& c :
       {Case{false, "", 1}, Case{true, "1", 1}, Case{true, "0", 0}, Case{true, "2", 0}}) {
    RunHarness h;
    h.fs.RemoveFile(kSettingsFile);
    // Section and key are in small letters here and in capitals elsewhere; both spellings must be
    // found.
    if (c.file) h.fs.AddFile(kSettingsFile, "[qorvex]\r\nsettei=" + c.settei + "\r\n");
    h.Run();
    EXPECT_EQ(h.ui.dialogsShown, c.shown) << c.file << " " << c.settei;
    // The dialog has to come before the progress window, which is the first event when no dialog
    // is due.
    EXPECT_EQ(h.ui.events.front(), c.shown ? "dialog" : "progress-window:" + Sjis("実行中"));
  }
}

TEST(RunTest, TheExtensionSettingNamesTheListing) {
  RunHarness h;
  h.fs.AddFile(kSettingsFile, "[QORVEX]\r\nEXTENSIONS=SUB\r\nSETTEI=0\r\n");
  h.fs.AddFile("A.MAK", "");
  h.fs.AddFile("B.V1.MAK", "");
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.fs.Contents("A.SUB"), EmptyListing("A.MAK"));
  EXPECT_EQ(h.fs.Contents("B.V1.SUB"), EmptyListing("B.V1.MAK"));  // up to the last dot
}

TEST(RunTest, AListingThatWouldBeTheProjectOrOneOfItsModulesIsRefused) {
  struct Case {
    const char* extension;
    std::size_t refused;  // A.MAK clashes with both; Z.MAK only with MAK
  };
  // With MAK both listings would bear their own project's name: 2 refused, 0 created. With bas,
  // A.bas meets the module A.BAS despite the other case, while Z.bas is written: 1 refused, 1
  // created.
  for (const Case& c : {Case{"MAK", 2}, Case{"bas", 1}}) {
    RunHarness h;
    h.fs.AddFile(kSettingsFile, std::string("[QORVEX]\r\nSETTEI=0\r\nEXTENSIONS=") + c.extension);
    const std::string project = "A.BAS\r\nProjWinShow=2\r\n";
    h.fs.AddFile("A.MAK", project);
    h.fs.AddFile("A.BAS", "Sub Keep ()\r\n");
    h.fs.AddFile("Z.MAK", "");
    // A refusal is reported without a question and does not count as a failure, so the status
    // stays kExitHandled.
    EXPECT_EQ(h.Run(), kExitHandled) << c.extension;
    EXPECT_EQ(h.fs.Contents("A.MAK"), project) << c.extension;
    EXPECT_EQ(h.fs.Contents("A.BAS"), "Sub Keep ()\r\n") << c.extension;
    EXPECT_TRUE(h.ui.questions.empty()) << c.extension;
    EXPECT_EQ(h.ui.reports.size(), c.refused) << c.extension;
    EXPECT_EQ(h.fs.created().size(), 2 - c.refused) << "the run goes on";
  }
}

struct OpenCase {
  const char* name;
  std::string autoOpen;
  std::string association;  // the line in [extensions], "" for none
  std::vector<std::pair<std::string, std::string>> started;
};

class OpenListingTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenListingTest, StartsTheAssociatedProgram) {
  const OpenCase& c = GetParam();
  RunHarness h;
  h.fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\nAUTO_OPEN=" + c.autoOpen + "\r\n");
  h.fs.AddFile(kWinIni, "[Extensions]\r\n" + c.association + "\r\n");
  h.fs.AddFile("A.MAK", "");
  h.fs.AddFile("B.MAK", "");
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.launcher.started, c.started);
}

using Starts = std::vector<std::pair<std::string, std::string>>;

// The program is the text before the first blank, so "view -x ^.txt" starts view and drops -x;
// with no blank nothing starts. The listing's number is compared with the bound: under 1.5, number
// 1 is opened and 2 is not, and a value that is no number opens none.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenListingTest,
    ::testing::Values(
        OpenCase{"NoneForZero", "0", "TXT=viewer.exe ^.txt", {}},
        OpenCase{"TheFirstForOne", "1", "TXT=viewer.exe ^.txt", Starts{{"viewer.exe", ".\\A.TXT"}}},
        OpenCase{"AllFor999", "999", "txt=viewer.exe ^.txt",
                 Starts{{"viewer.exe", ".\\A.TXT"}, {"viewer.exe", ".\\B.TXT"}}},
        OpenCase{"OnlyTheProgramPartIsStarted", "999", "TXT=view -x ^.txt",
                 Starts{{"view", ".\\A.TXT"}, {"view", ".\\B.TXT"}}},
        OpenCase{"AnAssociationWithoutABlankOpensNothing", "999", "TXT=viewer.exe", {}},
        OpenCase{"NoAssociationOpensNothing", "999", "", {}},
        OpenCase{"AFractionIsABound", "1.5", "TXT=v ^.txt", Starts{{"v", ".\\A.TXT"}}},
        OpenCase{"ANumberAfterBlanks", "  2", "TXT=v ^.txt",
                 Starts{{"v", ".\\A.TXT"}, {"v", ".\\B.TXT"}}},
        OpenCase{"WordsOpenNothing", "all", "TXT=v ^.txt", {}}),
    [](const auto& info) { return info.param.name; });

// A listing named like an option reaches the viewer as a path, which no
// program takes for one.
TEST(RunTest, TheViewerGetsTheListingAsAPathInTheCurrentDirectory) {
  RunHarness h;
  h.fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\nAUTO_OPEN=999\r\n");
  h.fs.AddFile(kWinIni, "[extensions]\r\nTXT=vim ^.txt\r\n");
  for (const char* project : {"+!touch PWNED.mak", "--help.mak", "-x.mak"})
    h.fs.AddFile(project, "");
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(
      h.launcher.started,
      (Starts{{"vim", ".\\+!touch PWNED.TXT"}, {"vim", ".\\--help.TXT"}, {"vim", ".\\-x.TXT"}}));
}

TEST(RunTest, AViewerThatCannotStartIsReportedAndTheRunGoesOn) {
  RunHarness h;
  h.fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\nAUTO_OPEN=999\r\n");
  h.fs.AddFile(kWinIni, "[extensions]\r\nTXT=missing-viewer ^.txt\r\n");
  h.fs.AddFile("A.MAK", "");
  h.fs.AddFile("B.MAK", "");
  // Both starts fail, each with a report of its own; the listings themselves are written, so the
  // status remains kExitHandled.
  h.launcher.fail = true;
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.ui.reports.size(), 2u);
  EXPECT_TRUE(h.fs.HasFile("B.TXT"));
}

TEST(RunTest, AListingThatCannotBeCreatedEndsTheRunWithAFileError) {
  RunHarness h;
  h.fs.AddFile("A.MAK", "");
  h.fs.AddFile("B.MAK", "");
  // Creation 1 is A.TXT and 2 is B.TXT. Unlike a viewer that fails to start, this ends the run,
  // and the message has to name the listing.
  h.faults.FailNth(FaultInjectionFileSystem::Op::kCreate, 2, kErrPermissionDenied);
  EXPECT_EQ(h.Run(), kExitFailed);
  EXPECT_EQ(h.fs.Contents("A.TXT"), EmptyListing("A.MAK"));
  EXPECT_NE(h.endMessage.find("B.TXT"), std::string::npos);
}

TEST(RunTest, EachCompleteListingIsNamedWithItsModuleAndLineCounts) {
  RunHarness h;
  // GONE.BAS is not added below and counts as a module of 0 lines: 3 modules with 3 + 0 + 2 = 5
  // lines.
  h.fs.AddFile("A.MAK", CrLfLines({"FORM1.FRM", "GONE.BAS", "UTIL.BAS"}));
  h.fs.AddFile("FORM1.FRM", CrLfLines({"x", "Sub Form_Load ()", "End Sub"}));
  h.fs.AddFile("UTIL.BAS", CrLfLines({"Sub Init ()", "End Sub"}));
  h.fs.AddFile("B.MAK", "");
  std::string listingWhenNamed;
  // Copies A.TXT at the moment it is named. The check for empty keeps that first copy when B.TXT
  // is named later; comparing it with the final contents shows that nothing was added afterwards.
  h.ui.onEvent = [&](const std::string& event) {
    if (event.starts_with("listing-written:") && listingWhenNamed.empty()) {
      listingWhenNamed = h.fs.Contents("A.TXT");
    }
  };
  EXPECT_EQ(h.Run(), kExitHandled);
  // The missing module, answered OK, is a section of its own with total 0.
  EXPECT_EQ(h.ui.listingsWritten,
            (std::vector<std::string>{
                Sjis("抽出ファイル(A.TXT)を書き込みました: モジュール 3 個、合計 5 行"),
                Sjis("抽出ファイル(B.TXT)を書き込みました: モジュール 0 個、合計 0 行")}));
  EXPECT_EQ(listingWhenNamed, h.fs.Contents("A.TXT")) << "named only once it is complete";
}

TEST(RunTest, AfterASecondPassTheClosingLineCountsOnePass) {
  RunHarness h;
  h.fs.AddFile("A.MAK", CrLfLines({"A.BAS", "AVERYLONGMODULENAME.BAS"}));
  h.fs.AddFile("A.BAS", CrLfLines({"Sub A ()", "End Sub"}));
  h.fs.AddFile("AVERYLONGMODULENAME.BAS", CrLfLines({"Sub B ()", "End Sub", ""}));
  EXPECT_EQ(h.Run(), kExitHandled);
  // Without a second pass the counts below would prove nothing, hence the ASSERT. One pass has 2
  // modules with 2 + 3 = 5 lines, the blank line included; adding up both passes would give 4 and
  // 10.
  ASSERT_NE(std::find(h.ui.events.begin(), h.ui.events.end(), "progress:" + Sjis("実行２")),
            h.ui.events.end());
  EXPECT_EQ(h.ui.listingsWritten,
            std::vector<std::string>{
                Sjis("抽出ファイル(A.TXT)を書き込みました: モジュール 2 個、合計 5 行")});
}

// A module of `count` lines; line k opens Sub Sk when `picked` says so.
struct Picked {
  std::string name;
  long long count;
  std::function<bool(long long)> picked;
};

std::string ModuleText(const Picked& m) {
  std::string bytes;
  for (long long k = 1; k <= m.count; ++k) {
    bytes +=
        (m.picked(k) ? "Sub S" + std::to_string(k) + " ()" : "' " + std::to_string(k)) + "\r\n";
  }
  return bytes;
}

// The listing of the design after its second pass: every selected line at
// the column of the whole project.
std::string ListingAtTheFinalColumn(const std::vector<Picked>& modules) {
  const auto prefix = [](const Picked& m, long long k) {
    return m.name + "(" + std::to_string(k) + "):";
  };
  long long width = kFirstPrefixWidth;
  for (const Picked& m : modules) {
    for (long long k = 1; k <= m.count; ++k) {
      if (m.picked(k)) width = PrefixWidthFor(static_cast<long long>(prefix(m, k).size()), width);
    }
  }
  std::string listing = HeaderLine("A.MAK") + "\r\n";
  long long total = 0;
  for (const Picked& m : modules) {
    listing += "\r\r\n[" + m.name + "]\r\n";
    for (long long k = 1; k <= m.count; ++k) {
      if (!m.picked(k)) continue;
      const std::string p = prefix(m, k);
      listing += p + std::string(static_cast<std::size_t>(width) - p.size(), ' ') + "Sub S" +
                 std::to_string(k) + " ()\r\n";
    }
    listing += ModuleTotalLine(m.count) + "\r\n";
    total += m.count;
  }
  return listing + "\r\r\n" + ProjectTotalLine(total) + "\r\n";
}

// When the column grows and what is written is little, the first pass
// writes it again at once at the new column, and the second pass, shown as
// the design shows it, has nothing left to write; past 4 MiB written again,
// the second pass writes the listing as the design's does, and with names
// too short for a line below 100,000 to widen the column nothing is kept
// and the second pass reads the modules again. Either way the listing is
// the design's, on one thread and with workers.
TEST(RunTest, AColumnCaughtUpInTheFirstPassLeavesTheSecondPassNothingToWrite) {
  const auto every = [](long long k) { return k % 3 == 1; };
  const auto firstAndLate = [](long long k) { return k == 1 || k == 1200; };
  struct Case {
    const char* name;
    std::vector<Picked> modules;
    int rewindsInTheSecondPass;
  } cases[] = {
      {"grows at the second module",
       {{"A.BAS", 30, every}, {"AVERYLONGMODULENAME.BAS", 30, every}, {"C.BAS", 30, every}},
       0},
      {"grows twice",
       {{"A.BAS", 30, every},
        {"LONGERMODULENAME.BAS", 30, every},
        {"C.BAS", 30, every},
        {"THEVERYLONGESTMODULENAME.BAS", 30, every}},
       0},
      {"grows inside the first module", {{"ABCDEFGHIJKLMN.BAS", 1300, firstAndLate}}, 0},
      // Names this short keep nothing for a second pass, which reads the
      // module again.
      {"grows at line 100,000 under a short name",
       {{"ABCDEFG.BAS", 100000, [](long long k) { return k == 1 || k == 100000; }}},
       1},
      {"grows after more than 4 MiB",
       {{"A.BAS", 300000, [](long long) { return true; }}, {"AVERYLONGMODULENAME.BAS", 30, every}},
       1},
  };
  for (const Case& c : cases) {
    for (const int threads : {1, 4}) {
      RunHarness h(threads == 1 ? RunOptions{} : WithWorkers(threads));
      std::string project;
      for (const Picked& m : c.modules) {
        project += m.name + "\r\n";
        h.fs.AddFile(m.name, ModuleText(m));
      }
      h.fs.AddFile("A.MAK", project);
      int rewindsBefore = -1;
      h.ui.onEvent = [&](const std::string& event) {
        if (event == "progress:" + Sjis("実行２"))
          rewindsBefore = h.faults.Calls(FaultInjectionFileSystem::Op::kRewind);
      };
      EXPECT_EQ(h.Run(), kExitHandled) << c.name;
      ASSERT_GE(rewindsBefore, 0) << c.name << ": a second pass is shown";
      EXPECT_EQ(h.faults.Calls(FaultInjectionFileSystem::Op::kRewind) - rewindsBefore,
                c.rewindsInTheSecondPass)
          << c.name << ", " << threads << " threads";
      EXPECT_EQ(h.fs.Contents("A.TXT"), ListingAtTheFinalColumn(c.modules))
          << c.name << ", " << threads << " threads";
      const auto noted =
          std::count_if(h.ui.events.begin(), h.ui.events.end(),
                        [](const std::string& e) { return e.starts_with("module:"); });
      EXPECT_EQ(noted, 2 * static_cast<long>(c.modules.size())) << c.name << ": both passes";
    }
  }
}

// A log that shows the count gets the modules the project names (a missing
// one too), before its first module, for each pass; reading the project
// once more for it leaves the listing as it is.
TEST(RunTest, TheModuleCountIsToldToALogThatShowsIt) {
  const auto run = [](bool counts) {
    RunHarness h;
    h.ui.countsModules = counts;
    h.fs.AddFile("A.MAK", CrLfLines({"A.BAS", "notes", "GONE.FRM", "AVERYLONGMODULENAME.BAS"}));
    h.fs.AddFile("A.BAS", CrLfLines({"Sub A ()", "End Sub"}));
    h.fs.AddFile("AVERYLONGMODULENAME.BAS", CrLfLines({"Sub B ()", "End Sub", ""}));
    EXPECT_EQ(h.Run(), kExitHandled);
    EXPECT_EQ(h.ui.questions.size(), 2u);  // GONE.FRM, in each pass
    std::vector<std::string> projects;
    for (const std::string& event : h.ui.events) {
      if (event.starts_with("project:")) projects.push_back(event);
    }
    EXPECT_EQ(projects, std::vector<std::string>{counts ? "project:A.MAK/3" : "project:A.MAK"});
    return h.fs.Contents("A.TXT");
  };
  EXPECT_EQ(run(true), run(false));
}

TEST(RunTest, AListingThatCannotBeStoredIsNotNamed) {
  RunHarness h;
  h.fs.AddFile("A.MAK", "");
  // The creation succeeds and the first write fails, so a listing that was merely begun must not
  // be announced.
  h.faults.FailNth(FaultInjectionFileSystem::Op::kWrite, 1, kErrDiskFull);
  EXPECT_EQ(h.Run(), kExitFailed);
  EXPECT_TRUE(h.ui.listingsWritten.empty());
}

TEST(RunTest, MemoryRunningOutEndsTheRunWithAMessageNotAnAbort) {
  RunHarness h;
  h.fs.AddFile("A.MAK", "M.BAS\r\nM.BAS\r\n");
  h.fs.AddFile("M.BAS", "Sub A ()\r\n");
  int modules = 0;
  h.ui.onEvent = [&](const std::string& event) {
    if (event == "module:M.BAS" && ++modules == 2) throw std::bad_alloc();
  };
  EXPECT_EQ(h.Run(), kExitFailed);
  // As after a failed file operation, the unfinished listing is dropped.
  EXPECT_EQ(h.endMessage,
            Sjis("プロジェクトファイル(A.MAK)の処理中にメモリが足りなくなりました。") + "\n" +
                Japanese(KeptAsItWasNote("A.TXT")));
  EXPECT_FALSE(h.fs.HasFile("A.TXT"));
  EXPECT_EQ(h.fs.PendingReplacements(), 0);
  EXPECT_EQ(h.fs.OpenHandles(), 0);
}

// Settings given for the run are used in place of the file's, skip the
// dialog that the missing file or SETTEI=1 would bring, and are never stored.
TEST(RunTest, SettingsForTheRunAreUsedAndNeverStored) {
  const std::optional<std::string> files[] = {std::nullopt,
                                              "[QORVEX]\r\nSETTEI=1\r\nEXTENSIONS=LST\r\n"};
  for (const std::optional<std::string>& file : files) {
    RunHarness h({.settings = {.extensions = "SUB", .auto_open = "1", .string = Sjis("★")}});
    h.fs.RemoveFile(kSettingsFile);
    if (file) h.fs.AddFile(kSettingsFile, *file);
    h.fs.AddFile(kWinIni, "[extensions]\r\nSUB=viewer ^.sub\r\n");
    h.fs.AddFile("A.MAK", "M.BAS\r\n");
    h.fs.AddFile("B.MAK", "");
    h.fs.AddFile("M.BAS", CrLfLines({"' ★ note", "Function F ()"}));
    EXPECT_EQ(h.Run(), kExitHandled);
    EXPECT_EQ(h.ui.dialogsShown, 0);
    ASSERT_EQ(h.fs.HasFile(kSettingsFile), file.has_value());
    if (file) {
      EXPECT_EQ(h.fs.Contents(kSettingsFile), *file);
    }
    EXPECT_NE(h.fs.Contents("A.SUB").find(Sjis("M.BAS(1):           ' ★ note")), std::string::npos);
    EXPECT_EQ(h.fs.Contents("B.SUB"), EmptyListing("B.MAK"));
    EXPECT_EQ(h.launcher.started,
              (std::vector<std::pair<std::string, std::string>>{{"viewer", ".\\A.SUB"}}));
  }
}

TEST(RunTest, NoDialogRunsOnTheSettingsFileAsItIs) {
  const std::string file = "[QORVEX]\r\nSETTEI=1\r\nEXTENSIONS=LST\r\n";
  RunHarness h({.settings = {.noDialog = true}});
  h.fs.AddFile(kSettingsFile, file);
  h.fs.AddFile("A.MAK", "");
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.ui.dialogsShown, 0);
  EXPECT_EQ(h.fs.Contents("A.LST"), EmptyListing("A.MAK"));
  EXPECT_EQ(h.fs.Contents(kSettingsFile), file);
}

TEST(AutoOpenTest, TheBoundIsInclusive) {
  // The second argument is the listing's number, counted from 1. The bound is read from the start
  // of the text, so 3abc is 3; an empty text admits nothing, and neither does -3, since 1 is above
  // it.
  EXPECT_FALSE(AutoOpenAdmits("0", 1));
  EXPECT_TRUE(AutoOpenAdmits("1", 1));
  EXPECT_FALSE(AutoOpenAdmits("1", 2));
  EXPECT_TRUE(AutoOpenAdmits("999", 999));
  EXPECT_FALSE(AutoOpenAdmits("999", 1000));
  EXPECT_FALSE(AutoOpenAdmits("", 1));
  EXPECT_FALSE(AutoOpenAdmits("-3", 1));
  EXPECT_TRUE(AutoOpenAdmits("+2", 2));
  EXPECT_TRUE(AutoOpenAdmits("3abc", 3));
  // Read as the dialog reads numbers: "inf" is no number, 1E400 very many.
  EXPECT_FALSE(AutoOpenAdmits("inf", 1));
  EXPECT_TRUE(AutoOpenAdmits("1E400", 1000));
}

}  // namespace
}  // namespace qorvex
