#include "posix/program_launcher.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "channels/program_end.h"
#include "fakes/scoped_temp_dir.h"
#include "posix/posix_run.h"

namespace qorvex {
namespace {

using namespace std::chrono_literals;

// Waits up to two seconds for `file` to hold something.
std::string WaitForContents(const std::filesystem::path& file) {
  for (int i = 0; i < 200; ++i) {
    std::string bytes = ScopedTempDir::Read(file);
    if (!bytes.empty()) return bytes;
    std::this_thread::sleep_for(10ms);
  }
  return {};
}

TEST(PosixProgramLauncherTest, TheListingNameArrivesAsOneUnchangedArgument) {
  ScopedTempDir dir;
  ScopedTempDir::Write(
      "viewer.sh",
      "#!/bin/sh\nprintf '%s|%s|' \"$#\" \"$1\" >seen\nread x; printf '%s' \"$x\" >>seen\n");
  std::filesystem::permissions("viewer.sh", std::filesystem::perms::owner_all);
  PosixProgramLauncher launcher;
  const std::string name = "a b 'c' \"d\"; $(rm -rf x) `e`.TXT";
  ASSERT_TRUE(launcher.StartProgram("./viewer.sh", name).ok());
  // The viewer's standard input is empty, not the terminal's.
  EXPECT_EQ(WaitForContents("seen"), "1|" + name + "|");
}

// Waits up to five seconds for `file` to hold `lines` lines; answers them sorted.
std::vector<std::string> WaitForLines(const std::filesystem::path& file, std::size_t lines) {
  std::vector<std::string> found;
  for (int i = 0; i < 500 && found.size() < lines; ++i) {
    std::this_thread::sleep_for(10ms);
    std::istringstream in(ScopedTempDir::Read(file));
    found.clear();
    for (std::string line; std::getline(in, line);) found.push_back(line);
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(PosixProgramLauncherTest, ADosPathArrivesAsTheSystemSpellsIt) {
  ScopedTempDir dir;
  ScopedTempDir::Write("viewer.sh", "#!/bin/sh\nprintf '%s' \"$1\" >seen\n");
  std::filesystem::permissions("viewer.sh", std::filesystem::perms::owner_all);
  ScopedTempDir::Write("-x.txt", "");
  PosixProgramLauncher launcher;
  ASSERT_TRUE(launcher.StartProgram("./viewer.sh", ".\\-X.TXT").ok());
  EXPECT_EQ(WaitForContents("seen"), "./-x.txt");
}

// A whole run with the real launcher: each listing reaches the viewer as a
// path to it, never as an option or a command, with the bytes of its name.
TEST(PosixProgramLauncherTest, ListingsNamedLikeOptionsReachTheViewerAsPaths) {
  ScopedTempDir dir;
  std::filesystem::create_directory("bin");
  ScopedTempDir::Write("bin/QORVEX.INI", "[QORVEX]\r\nSETTEI=0\r\nAUTO_OPEN=999\r\n");
  const std::filesystem::path viewer = dir.path() / "viewer.sh";
  ScopedTempDir::Write(viewer,
                       "#!/bin/sh\n[ -f \"$1\" ] && printf '%s\\n' \"$1\" >>\"${0%/*}/seen\"\n");
  std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
  ScopedTempDir::Write("win.ini", "[extensions]\r\nTXT=" + viewer.string() + " ^.txt\r\n");
  for (const char* project : {"+!touch PWNED.mak", "--help.mak", "-x.mak", "café.mak"}) {
    ScopedTempDir::Write(project, "");
  }
  PosixRun posix{dir.path() / "bin", dir.path() / "win.ini"};
  PosixProgramLauncher launcher;
  ASSERT_EQ(posix.RunWith(launcher), kExitHandled) << posix.endMessage;
  EXPECT_EQ(
      WaitForLines("seen", 4),
      (std::vector<std::string>{"./+!touch PWNED.TXT", "./--help.TXT", "./-x.TXT", "./café.TXT"}));
  EXPECT_FALSE(std::filesystem::exists("PWNED.TXT"));
}

// The program ignores SIGPIPE for its own writes (ConsoleStreams); a viewer
// gets the default action back, as any program started from a shell has it.
TEST(PosixProgramLauncherTest, TheViewerTakesSigpipeAsProgramsDo) {
  ScopedTempDir dir;
  ScopedTempDir::Write("viewer.sh", "#!/bin/sh\nsed -n 's/^SigIgn:\\t//p' /proc/$$/status >seen\n");
  std::filesystem::permissions("viewer.sh", std::filesystem::perms::owner_all);
  signal(SIGPIPE, SIG_IGN);
  PosixProgramLauncher launcher;
  ASSERT_TRUE(launcher.StartProgram("./viewer.sh", "A.TXT").ok());
  const std::string ignored = WaitForContents("seen");
  signal(SIGPIPE, SIG_DFL);
  ASSERT_FALSE(ignored.empty());
  EXPECT_EQ(std::stoull(ignored, nullptr, 16) & (1ull << (SIGPIPE - 1)), 0u) << ignored;
}

TEST(PosixProgramLauncherTest, AProgramThatCannotBeFoundIsReported) {
  PosixProgramLauncher launcher;
  FileStatus s = launcher.StartProgram("no-such-viewer-qorvex", "A.TXT");
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.fileName(), "no-such-viewer-qorvex");
  EXPECT_FALSE(launcher.StartProgram("", "A.TXT").ok());
}

// The program blocks its stop signals for the thread that takes them; a
// viewer that kept them blocked could not be stopped by Ctrl-C.
TEST(PosixProgramLauncherTest, TheViewerStartsWithNoSignalBlocked) {
  ScopedTempDir dir;
  ScopedTempDir::Write("viewer.sh",
                       "#!/bin/sh\nexec sed -n 's/^SigBlk:\\t*//p' /proc/self/status >seen\n");
  std::filesystem::permissions("viewer.sh", std::filesystem::perms::owner_all);
  sigset_t stop, previous;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop, &previous);
  PosixProgramLauncher launcher;
  const bool started = launcher.StartProgram("./viewer.sh", "A.TXT").ok();
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  ASSERT_TRUE(started);
  EXPECT_EQ(WaitForContents("seen"), "0000000000000000\n");
}

TEST(PosixProgramLauncherTest, AViewerThatEndsLeavesNoZombie) {
  PosixProgramLauncher launcher;
  ASSERT_TRUE(launcher.StartProgram("true", "A.TXT").ok());
  std::this_thread::sleep_for(200ms);
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace qorvex
