#include "directories/directory_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <system_error>
#include <thread>

#include "channels/program_end.h"
#include "fakes/case_names.h"
#include "fakes/directories_harness.h"
#include "fakes/test_text.h"
#include "formats/grep_format.h"
#include "formats/match_list.h"
#include "formats/output_encoding.h"

namespace qorvex {
namespace {

using test::PrintTo;

// Two directories whose projects both name M.BAS, each its own; "a" names one
// in a directory below it in another letter case.
void AddTwoDirectories(FakeFileSystem& fs) {
  fs.AddFile("a\\A.MAK", "M.BAS\r\nSUB\\N.BAS\r\n");
  fs.AddFile("a\\M.BAS", "Sub InA ()\r\n");
  fs.AddFile("a\\sub\\n.bas", "x\r\nSub Below ()\r\n");
  fs.AddFile("b\\B.MAK", "M.BAS\r\n");
  fs.AddFile("b\\M.BAS", "Sub InB ()\r\nEnd Sub\r\n");
}

TEST(DirectoryRunsTest, EachDirectoryIsRunAsIfTheProgramHadStartedThere) {
  DirectoriesHarness h;
  AddTwoDirectories(h.fs);
  EXPECT_EQ(h.Run({"a", "b"}), kExitHandled);
  EXPECT_EQ(h.fs.Contents("a\\A.TXT"),
            CrLfLines({"【A.MAK】", "\r", "[M.BAS]", "M.BAS(1):           Sub InA ()",
                       "[total]       1", "\r", "[SUB\\N.BAS]", "SUB\\N.BAS(2):       Sub Below ()",
                       "[total]       2", "\r", "【total】     3"}));
  EXPECT_EQ(h.fs.Contents("b\\B.TXT"),
            CrLfLines({"【B.MAK】", "\r", "[M.BAS]", "M.BAS(1):           Sub InB ()",
                       "[total]       2", "\r", "【total】     2"}));
  EXPECT_FALSE(h.fs.HasFile("A.TXT"));
  EXPECT_TRUE(h.ui.questions.empty());
}

TEST(DirectoryRunsTest, TheSettingsDialogComesOnceBeforeTheFirstDirectory) {
  DirectoriesHarness h;
  h.fs.RemoveFile(kSettingsFile);
  AddTwoDirectories(h.fs);
  EXPECT_EQ(h.Run({"a", "b"}), kExitHandled);
  EXPECT_EQ(h.ui.dialogsShown, 1);
  const auto at = [&](const std::string& event) {
    return std::find(h.ui.events.begin(), h.ui.events.end(), event) - h.ui.events.begin();
  };
  EXPECT_LT(at("dialog"), at("directory:a"));
  EXPECT_LT(at("directory:a"), at("project:A.MAK"));
  EXPECT_LT(at("project:A.MAK"), at("directory:b"));
  EXPECT_LT(at("directory:b"), at("project:B.MAK"));
}

// AUTO_OPEN=2 admits the first two listings of the whole run: a's one and
// the first of b's two; a project named alone counts as one, however many
// projects its directory holds.
TEST(DirectoryRunsTest, AutoOpenCountsTheListingsOfTheWholeRun) {
  for (const char* first : {"a", "a\\A.MAK"}) {
    DirectoriesHarness h;
    h.fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\nAUTO_OPEN=2\r\n");
    h.fs.AddFile(kWinIni, "[extensions]\r\ntxt=viewer ^.txt\r\n");
    AddTwoDirectories(h.fs);
    h.fs.AddFile("b\\C.MAK", "");
    if (std::string(first) != "a") h.fs.AddFile("a\\Z.MAK", "");
    EXPECT_EQ(h.Run({first, "b"}), kExitHandled);
    EXPECT_FALSE(h.fs.HasFile("a\\Z.TXT"));
    EXPECT_EQ(h.launcher.started,
              (std::vector<std::pair<std::string, std::string>>{{"viewer", Joined("./a/A.TXT")},
                                                                {"viewer", Joined("./b/B.TXT")}}))
        << first;
  }
}

// A project file named runs alone, yet the directory's other projects stay
// guarded: with the extension V2.MAK the listing of A.MAK would replace
// A.V2.MAK, which is not run.
TEST(DirectoryRunsTest, AProjectNamedAloneKeepsItsDirectorysOtherProjects) {
  DirectoriesHarness h;
  h.fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\nEXTENSIONS=V2.MAK\r\n");
  h.fs.AddFile("d\\A.MAK", "");
  h.fs.AddFile("d\\A.V2.MAK", "M.BAS\r\n");
  EXPECT_EQ(h.Run({"d\\A.MAK"}), kExitHandled);
  EXPECT_EQ(h.fs.Contents("d\\A.V2.MAK"), "M.BAS\r\n");
  EXPECT_EQ(h.ui.reports,
            std::vector<std::string>{Sjis(
                "抽出ファイル(A.V2.MAK)は、プロジェクトファイルかそのモジュールと同じファイルです。"
                "このプロジェクトは処理しません。")});
}

// Once for the whole run, when no directory holds a project; a directory
// that is missing has been told already.
TEST(DirectoryRunsTest, NoProjectInAnyDirectoryIsToldOnce) {
  const std::string none = "notice:" + Sjis("プロジェクトファイル(*.mak)が見つかりません。");
  struct Case {
    std::vector<std::string> roots;
    bool recursive;
    int told;
  } cases[] = {
      {{"x", "y"}, false, 1},
      {{"x"}, true, 1},
      {{"x", "a"}, false, 0},
      {{"x", "nosuch"}, false, 0},
  };
  for (const Case& c : cases) {
    DirectoriesHarness h;
    AddTwoDirectories(h.fs);
    h.fs.AddDirectory("x");
    h.fs.AddFile("y\\README.TXT", "");
    h.Run(c.roots, c.recursive);
    EXPECT_EQ(std::count(h.ui.events.begin(), h.ui.events.end(), none), c.told) << c.roots.back();
  }
}

struct OutcomeCase {
  const char* name;
  std::function<void(DirectoriesHarness&)> arrange;
  int exitStatus;
  bool secondWritten;
};

class DirectoryOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

// A file error ends only its directory's run; Cancel ends the whole run; the
// exit status says the worst.
TEST_P(DirectoryOutcomeTest, SetsTheExitStatusAndWhetherTheRunGoesOn) {
  const OutcomeCase& c = GetParam();
  DirectoriesHarness h;
  AddTwoDirectories(h.fs);
  c.arrange(h);
  EXPECT_EQ(h.Run({"a", "b"}), c.exitStatus);
  EXPECT_EQ(h.fs.HasFile("b\\B.TXT"), c.secondWritten);
  EXPECT_EQ(h.fs.OpenHandles(), 0);
}

void FailFirstListing(DirectoriesHarness& h) {
  h.faults.FailNth(FaultInjectionFileSystem::Op::kCreate, 1);
}
void CancelInFirst(DirectoriesHarness& h) {
  h.fs.RemoveFile("a\\M.BAS");
  h.ui.answers = {Answer::kCancel};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectoryOutcomeTest,
    ::testing::Values(
        OutcomeCase{"AllHandled", [](DirectoriesHarness&) {}, kExitHandled, true},
        OutcomeCase{"AFileErrorGoesOnWithTheNext", FailFirstListing, kExitFailed, true},
        OutcomeCase{"CancelStopsTheWholeRun", CancelInFirst, kExitCancelled, false},
        OutcomeCase{"AFileErrorOutweighsALaterCancel",
                    [](DirectoriesHarness& h) {
                      FailFirstListing(h);
                      h.fs.RemoveFile("b\\M.BAS");
                      h.ui.answers = {Answer::kCancel};
                    },
                    kExitFailed, true},
        OutcomeCase{"ADirectoryThatCannotBeReadIsAFileError",
                    [](DirectoriesHarness& h) { h.fs.Deny("a", kErrPermissionDenied); },
                    kExitFailed, true},
        OutcomeCase{"ADirectoryWhoseFilesCannotBeReadIsAFileError",
                    [](DirectoriesHarness& h) { h.fs.FailListing("a", kErrDeviceIo); }, kExitFailed,
                    true},
        OutcomeCase{"AProjectFileThatCannotBeExaminedIsAFileError",
                    [](DirectoriesHarness& h) { h.fs.Deny("a\\A.MAK", kErrPermissionDenied); },
                    kExitFailed, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Under -r a directory that cannot be entered or read is named with its
// reason, and the others are still run. (The fake serves one thread: side
// by side is shown on the real file system.)
TEST(DirectoryRunsTest, ADirectoryThatCannotBeWalkedIsReportedAndTheOthersRun) {
  DirectoriesHarness h;
  AddTwoDirectories(h.fs);
  h.fs.AddFile("c\\C.MAK", "");
  h.fs.AddFile("d\\D.MAK", "");
  h.fs.Deny("c", kErrPermissionDenied);
  h.fs.FailListing("d", kErrDeviceIo);
  EXPECT_EQ(h.Run({"."}, true), kExitFailed);
  EXPECT_TRUE(h.fs.HasFile("a\\A.TXT"));
  EXPECT_TRUE(h.fs.HasFile("b\\B.TXT"));
  EXPECT_FALSE(h.fs.HasFile("d\\D.TXT"));
  std::vector<std::string> reports = h.ui.reports;
  std::sort(reports.begin(), reports.end());
  EXPECT_EQ(reports,
            (std::vector<std::string>{Sjis("ディレクトリ(c)を読み込めません: access denied"),
                                      Sjis("ディレクトリ(d)を読み込めません: read error")}));
}

TEST(DirectoryRunsTest, AFileErrorIsReportedWithItsDirectory) {
  DirectoriesHarness h;
  AddTwoDirectories(h.fs);
  FailFirstListing(h);
  EXPECT_EQ(h.Run({"a", "b"}), kExitFailed);
  EXPECT_EQ(h.ui.reports,
            (std::vector<std::string>{
                Sjis("a: ファイル(A.TXT)を作成できません: injected failure"),
                Sjis("a: ファイル(A.TXT)は元のままです。書きかけの内容は保存していません。")}));
  EXPECT_TRUE(h.held.printed.empty());
}

// a and b, and c and d, whose projects each name a module that is missing:
// each prints a question answered.
void AddFourDirectories(FakeFileSystem& fs) {
  AddTwoDirectories(fs);
  for (const char* d : {"c", "d"}) {
    fs.AddFile(std::string(d) + "\\C.MAK", "M.BAS\r\nGONE.BAS\r\n");
    fs.AddFile(std::string(d) + "\\M.BAS", std::string("Sub In") + d + " ()\r\n");
  }
}

struct ThreadsCase {
  const char* name;
  int startable;  // threads that start before the first refusal
  int atOnce;     // directories at once, as the notice says
};

class ThreadStartTest : public ::testing::TestWithParam<ThreadsCase> {};

// A thread that cannot be started leaves its directories to those that did
// (to the main thread when none did): every directory is listed and printed
// as when all started, with one notice before.
TEST_P(ThreadStartTest, EveryDirectoryIsListedWithTheThreadsThatStarted) {
  const ThreadsCase& c = GetParam();
  const std::vector<std::string> roots{"a", "b", "c", "d"};
  DirectoriesHarness all;
  AddFourDirectories(all.fs);
  ASSERT_EQ(all.Run(roots, false, {}, nullptr, 4), kExitHandled);

  DirectoriesHarness h;
  AddFourDirectories(h.fs);
  int started = 0;
  h.means.startThread = [&](std::function<void()> work) {
    if (started == c.startable) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    ++started;
    return std::thread(std::move(work));
  };
  EXPECT_EQ(h.Run(roots, false, {}, nullptr, 4), kExitHandled);
  for (const char* listing : {"a\\A.TXT", "b\\B.TXT", "c\\C.TXT", "d\\C.TXT"}) {
    EXPECT_EQ(h.fs.Contents(listing), all.fs.Contents(listing)) << listing;
  }
  EXPECT_EQ(h.held.printed, all.held.printed);
  EXPECT_EQ(h.ui.reports, std::vector<std::string>{Sjis(
                              "スレッドを開始できません。同時に処理するディレクトリを 4 個から " +
                              std::to_string(c.atOnce) + " 個に減らします。")});
  EXPECT_TRUE(all.ui.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ThreadStartTest,
                         ::testing::Values(ThreadsCase{"NoneTheMainThreadWorks", 0, 1},
                                           ThreadsCase{"One", 1, 1},
                                           ThreadsCase{"AllButOne", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The matches' text as it is: the lines here are ASCII.
class AsCp932 : public OutputEncoding {
 public:
  std::string operator()(const std::string& cp932) const override { return cp932; }
};

// b and c, after a in order, each select a line far longer than what may be
// held. While a's first match waits, b and c fill the room and pause inside
// their writes; the output then comes byte for byte as one directory after
// the other gives it, nothing cut.
// With the default threads, the directories that start when fewer are left
// than jobs share the cores of the jobs with nothing left; --threads, or a
// run with more left, keeps the threads it has.
TEST(DirectoryRunsTest, TheLastDirectoriesShareTheCoresTheOthersLeave) {
  struct Case {
    int threads;
    int cores;  // 0: --threads was given
    std::size_t left;
    int jobs;
    int expected;
  } cases[] = {
      {1, 15, 64, 15, 1}, {1, 15, 15, 15, 1}, {1, 15, 14, 15, 1},
      {1, 15, 4, 15, 3},  {1, 15, 1, 15, 8},  {2, 16, 7, 8, 2},
      {2, 16, 2, 8, 8},   {1, 0, 1, 15, 1},   {3, 0, 2, 4, 3},
  };
  for (const Case& c : cases) {
    RunOptions run;
    run.threads = c.threads;
    run.cores = c.cores;
    EXPECT_EQ(ThreadsForDirectory(run, c.left, c.jobs), c.expected)
        << c.left << " left of " << c.jobs << " jobs, " << c.cores << " cores";
  }
}

TEST(DirectoryRunsTest, HeldOutputStopsAtTheLimitAndComesWhole) {
  constexpr std::size_t kLimit = 64 * 1024;
  const auto arrange = [](FakeFileSystem& fs) {
    fs.AddFile("a\\A.MAK", "M.BAS\r\n");
    fs.AddFile("a\\M.BAS", "Sub InA ()\r\n");
    for (const char* d : {"b", "c"}) {
      fs.AddFile(std::string(d) + "\\B.MAK", "M.BAS\r\n");
      fs.AddFile(std::string(d) + "\\M.BAS",
                 "x\r\nSub Long" + std::string(1 << 20, d[0]) + "\r\nSub Short ()\r\n");
    }
  };
  const AsCp932 text;
  const GrepFormat grep(text);
  MatchListOutput matches(grep);
  const std::vector<std::string> roots{"a", "b", "c"};

  DirectoriesHarness alone;
  arrange(alone.fs);
  ASSERT_EQ(alone.Run(roots, false, {}, &matches, 1), kExitHandled);

  DirectoriesHarness h;
  arrange(h.fs);
  std::atomic<std::size_t> most{0};
  h.means.heldOutputLimit = kLimit;
  h.means.mostHeld = &most;
  bool waited = false;
  h.out.beforeWrite = [&] {
    if (std::exchange(waited, true)) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (most.load() < kLimit && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  EXPECT_EQ(h.Run(roots, false, {}, &matches, 3), kExitHandled);
  EXPECT_EQ(most.load(), kLimit);
  EXPECT_EQ(h.out.bytes.size(), alone.out.bytes.size());
  EXPECT_TRUE(h.out.bytes == alone.out.bytes);
  EXPECT_TRUE(h.out.bytes.ends_with("c/M.BAS:3:Sub Short ()\n"));
}

}  // namespace
}  // namespace qorvex
