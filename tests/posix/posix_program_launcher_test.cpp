/*
 * Starts real programs through PosixProgramLauncher and observes them from outside: by a file that
 * a script writes, by the returned FileStatus, and by asking the kernel for remaining children.
 */
#include "posix/posix_program_launcher.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "fakes/scoped_temp_dir.h"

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
  // On a timeout the caller gets an empty string, which fails its comparison.
  return {};
}

TEST(PosixProgramLauncherTest, TheListingNameArrivesAsOneUnchangedArgument) {
  ScopedTempDir dir;
  // The script records its argument count and first argument, then whatever one line of standard
  // input holds; with empty input nothing follows the second bar.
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

TEST(PosixProgramLauncherTest, AProgramThatCannotBeFoundIsReported) {
  PosixProgramLauncher launcher;
  FileStatus s = launcher.StartProgram("no-such-viewer-qorvex", "A.TXT");
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.fileName(), "no-such-viewer-qorvex");
  EXPECT_FALSE(launcher.StartProgram("", "A.TXT").ok());
}

TEST(PosixProgramLauncherTest, AViewerThatEndsLeavesNoZombie) {
  PosixProgramLauncher launcher;
  ASSERT_TRUE(launcher.StartProgram("true", "A.TXT").ok());
  std::this_thread::sleep_for(200ms);
  errno = 0;
  // With WNOHANG, 0 would mean a child still running and a positive result a zombie just reaped;
  // only -1 with ECHILD means no child is left.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace qorvex
