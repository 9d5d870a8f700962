// Directories run side by side, on the real file system: each directory's
// listing is what a run in it alone writes, and what each prints comes out
// whole, in the order of the directories, whatever the timing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <sstream>

#include "channels/program_end.h"
#include "console/held_console_log.h"
#include "console/terminal_text.h"
#include "directories/directory_runs.h"
#include "directories/directory_walk.h"
#include "fakes/scoped_temp_dir.h"
#include "fakes/test_text.h"
#include "fakes/whole_file.h"
#include "formats/grep_format.h"
#include "formats/match_list.h"
#include "posix/deep_tree.h"
#include "posix/errors.h"
#include "posix/posix_run.h"
#include "run/listing_output.h"

namespace qorvex {
namespace {

namespace fs = std::filesystem;

// Viewers are started from the threads of the directories.
class LockedLauncher : public ProgramLauncher {
 public:
  FileStatus StartProgram(const std::string& program, const std::string& fileName) override {
    std::lock_guard lock(mutex_);
    started.push_back(fileName);
    (void)program;
    return {};
  }
  std::vector<std::string> started;

 private:
  std::mutex mutex_;
};

struct SideBySideRun {
  explicit SideBySideRun(const std::string& settings)
      : fileSystem(dir.path() / "bin"),
        profile(fileSystem, NameFromNative((dir.path() / "win.ini").string())) {
    fs::create_directory("bin");
    ScopedTempDir::Write("bin/QORVEX.INI", "[QORVEX]\r\nSETTEI=0\r\n" + settings);
    ScopedTempDir::Write("win.ini", "[extensions]\r\nTXT=viewer ^.txt\r\n");
  }
  // `output`: the listing of the design unless a test gives another.
  int Run(std::vector<std::string> roots, int jobs, RunOutput* output = nullptr) {
    err.str({});
    out.bytes.clear();
    return RunDirectories({fileSystem, profile, ui, ui, launcher, out, Japanese()}, held, settings,
                          output != nullptr ? *output : listing,
                          {std::move(roots), false, jobs, {}});
  }

  ScopedTempDir dir;
  TempProgramFileSystem fileSystem;
  FakeUserInterface ui;
  LockedLauncher launcher;
  IniProfileStore profile;
  Settings settings;
  std::ostringstream err;
  FakeByteSink out;
  ListingOutput listing;
  HeldConsoleLogs held{err, TerminalText("UTF-8"), Japanese(), false};
};

// Directory dNN with a project that names its module and one that is missing.
std::vector<std::string> MakeDirectories(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    const std::string name = (i < 10 ? "d0" : "d") + std::to_string(i);
    fs::create_directory(name);
    ScopedTempDir::Write(name + "/P.MAK", "M.BAS\r\nGONE.BAS\r\n");
    std::string module;
    for (int line = 0; line < 200 + i; ++line) {
      module += line % 7 == 0 ? "Sub S" + std::to_string(line) + " ()\r\n" : "x = 1\r\n";
    }
    ScopedTempDir::Write(name + "/M.BAS", module);
    names.push_back(name);
  }
  return names;
}

TEST(SideBySideTest, WritesWhatOneDirectoryAfterAnotherWrites) {
  SideBySideRun run("");
  const std::vector<std::string> names = MakeDirectories(12);
  ASSERT_EQ(run.Run(names, 1), kExitHandled);
  std::vector<std::string> alone;
  for (const std::string& name : names) alone.push_back(ScopedTempDir::Read(name + "/P.TXT"));
  for (const std::string& name : names) fs::remove(name + "/P.TXT");

  ASSERT_EQ(run.Run(names, 4), kExitHandled);
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(ScopedTempDir::Read(names[i] + "/P.TXT"), alone[i]) << names[i];
  }
  // Each directory's question with its answer and its closing line, whole
  // and in order.
  std::string expected;
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (const std::string& line :
         {std::string("qorvex: プロジェクトファイル(P.MAK)の"),
          std::string("モジュール（GONE.BAS)がありません。"), std::string(),
          std::string("無視します、よろしいですか？"), std::string("→ OK (--yes)"),
          "抽出ファイル(P.TXT)を書き込みました: モジュール 2 個、合計 " + std::to_string(200 + i) +
              " 行"}) {
      expected += names[i] + ": " + line + "\n";
    }
  }
  EXPECT_EQ(run.err.str(), expected);
}

// The lines for tools of each directory come whole, in the order of the
// directories, as one after the other; the reports behind their directory.
TEST(SideBySideTest, TheMatchesComeInTheOrderOfTheDirectories) {
  SideBySideRun run("");
  const std::vector<std::string> names = MakeDirectories(6);
  const TerminalText text("UTF-8");
  const GrepFormat grep(text);
  MatchListOutput matches(grep);
  ASSERT_EQ(run.Run(names, 1, &matches), kExitHandled);
  const std::string alone = run.out.bytes;
  ASSERT_EQ(run.Run(names, 4, &matches), kExitHandled);
  EXPECT_EQ(run.out.bytes, alone);
  EXPECT_TRUE(run.out.bytes.starts_with("d00/M.BAS:1:Sub S0 ()\nd00/M.BAS:8:Sub S7 ()\n"))
      << run.out.bytes;
  EXPECT_NE(
      run.err.str().find("d05: qorvex: プロジェクトファイル(d05/P.MAK)のモジュール（GONE.BAS)"),
      std::string::npos)
      << run.err.str();
  EXPECT_FALSE(fs::exists("d00/P.TXT"));
}

TEST(SideBySideTest, AFileErrorEndsOnlyItsDirectoryAndIsPrintedWithIt) {
  SideBySideRun run("");
  const std::vector<std::string> names = MakeDirectories(3);
  fs::create_directory("d01/P.TXT");  // the listing cannot be created
  EXPECT_EQ(run.Run(names, 3), kExitFailed);
  EXPECT_TRUE(fs::is_regular_file("d00/P.TXT"));
  EXPECT_TRUE(fs::is_regular_file("d02/P.TXT"));
  EXPECT_NE(run.err.str().find("d01: qorvex: ファイル(P.TXT)を作成できません: "), std::string::npos)
      << run.err.str();
}

// AUTO_OPEN counts in the order of the directories, not in that of their
// finishing: the first three are opened, whichever ends first.
TEST(SideBySideTest, AutoOpenCountsInTheOrderOfTheDirectories) {
  SideBySideRun run("AUTO_OPEN=3\r\n");
  const std::vector<std::string> names = MakeDirectories(8);
  ASSERT_EQ(run.Run(names, 8), kExitHandled);
  std::sort(run.launcher.started.begin(), run.launcher.started.end());
  EXPECT_EQ(run.launcher.started,
            (std::vector<std::string>{"./d00/P.TXT", "./d01/P.TXT", "./d02/P.TXT"}));
}

TEST(DirectoryWalkPosixTest, NeverFollowsALinkToADirectory) {
  ScopedTempDir dir;
  PosixFileSystem posix;
  fs::create_directories("a/b");
  ScopedTempDir::Write("a/P.MAK", "");
  ScopedTempDir::Write("a/b/Q.MAK", "");
  fs::create_directory_symlink("..", "a/b/up");
  fs::create_directory_symlink("a", "elsewhere");
  FakeUserInterface ui;
  const WalkResult walk = FindRunDirectories(posix, ui, Japanese(), {"."}, true, {});
  std::vector<std::string> paths;
  for (const RunDirectory& d : walk.directories) paths.push_back(d.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"a", "a/b"}));
  EXPECT_FALSE(walk.failed);
}

// Below a path longer than PATH_MAX a project is found by -r and listed,
// one after another and side by side.
TEST(DirectoryWalkPosixTest, AProjectDeeperThanPathMaxIsFoundAndListed) {
  SideBySideRun run("");
  DeepTree tree;
  tree.Write("D.MAK", "M.BAS\r\n");
  tree.Write("M.BAS", "Sub Deep ()\r\n");
  FakeUserInterface ui;
  const WalkResult walk = FindRunDirectories(run.fileSystem, ui, Japanese(), {"."}, true, {});
  ASSERT_EQ(walk.directories.size(), 1u);
  EXPECT_EQ(walk.directories[0].path, tree.path());
  EXPECT_EQ(walk.directories[0].projects, std::vector<std::string>{"D.MAK"});
  EXPECT_TRUE(ui.reports.empty());
  for (const int jobs : {1, 2}) {
    EXPECT_EQ(run.Run({tree.path()}, jobs), kExitHandled) << jobs << run.err.str();
    EXPECT_EQ(tree.Entries(), (std::vector<std::string>{"D.MAK", "D.TXT", "M.BAS"})) << jobs;
    EXPECT_NE(ReadWhole(run.fileSystem, tree.path() + "/D.TXT").find("Sub Deep ()"),
              std::string::npos)
        << jobs;
  }
}

// The modes as the system applies them: a directory that may be read but not
// searched (r--) and one that may be searched but not read (-wx), met by -r
// or named directly, one after another or side by side, are each named with
// the system's reason, and the other directory runs.
TEST(DirectoryWalkPosixTest, ADirectoryThatCannotBeSearchedOrReadIsReported) {
  if (geteuid() == 0) GTEST_SKIP() << "root searches and reads every directory";
  SideBySideRun run("");
  for (const char* file : {"top/ro/R.MAK", "top/ro/sub/S.MAK", "top/wx/W.MAK", "top/ok/K.MAK"}) {
    fs::create_directories(fs::path(file).parent_path());
    ScopedTempDir::Write(file, "");
  }
  chmod("top/ro", 0400);
  chmod("top/wx", 0300);
  FakeUserInterface ui;
  const WalkResult walk = FindRunDirectories(run.fileSystem, ui, Japanese(), {"top"}, true, {});
  const int sideBySide = run.Run({"top/ro", "top/wx", "top/ok"}, 2);
  chmod("top/ro", 0700);
  chmod("top/wx", 0700);

  std::vector<std::string> paths;
  for (const RunDirectory& d : walk.directories) paths.push_back(d.path);
  EXPECT_EQ(paths, std::vector<std::string>{"top/ok"});
  const std::string denied = SystemReason(EACCES);
  std::vector<std::string> reports = ui.reports;
  std::sort(reports.begin(), reports.end());
  const std::vector<std::string> expected{Sjis("ディレクトリ(top/ro)を読み込めません: ") + denied,
                                          Sjis("ディレクトリ(top/wx)を読み込めません: ") + denied};
  EXPECT_EQ(reports, expected);
  EXPECT_TRUE(walk.failed);

  EXPECT_EQ(sideBySide, kExitFailed);
  EXPECT_TRUE(fs::is_regular_file("top/ok/K.TXT"));
  EXPECT_EQ(run.ui.reports,
            (std::vector<std::string>{Sjis("ディレクトリ(top/ro)を読み込めません: ") + denied,
                                      Sjis("ディレクトリ(top/wx)を読み込めません: ") + denied}));
}

}  // namespace
}  // namespace qorvex
