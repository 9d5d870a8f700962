/*
 * Checks how a program is found, started and handed its one argument, and how a failed start is
 * reported. The tests copy a small stub viewer into a temporary directory, which is also the
 * current one, and start it through the launcher. The stub leaves its argument count and first
 * argument in viewer.log beside itself, so the log shows both what arrived and which copy ran.
 */
#include "win32/program_launcher.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>  // needs windows.h first

#include <chrono>
#include <filesystem>
#include <thread>

#include "fakes/scoped_temp_dir.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The stand-in viewer, built beside this test program.
fs::path ViewerStub() {
  // Taken from the running program's own path, since the current directory is the temporary one
  // while a test runs.
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return fs::path(self).parent_path() / "qorvex_viewer_stub.exe";
}

// Waits up to five seconds for the viewer's log to hold a line.
std::string WaitForLog(const fs::path& log) {
  for (int i = 0; i < 500; ++i) {
    std::string bytes = ScopedTempDir::Read(log);
    // The line end is the last byte the stub writes, so a log without it is still incomplete.
    // After 500 tries the empty result makes the caller's comparison fail.
    if (!bytes.empty() && bytes.back() == '\n') return bytes;
    std::this_thread::sleep_for(10ms);
  }
  return {};
}

std::string Cp932(const fs::path& path) { return *WideToCp932(path.wstring()); }

TEST(QuotedArgumentTest, TheCRunTimeGivesBackTheTextAsOneArgument) {
  const wchar_t* cases[] = {
      L"A.TXT",
      L"my file.TXT",
      L"a \"quoted\" name",
      L"ends in \\",
      L"\\\\server\\share\\A.TXT",
      L"\\\"",
      L"",
      L"tab\there",
  };
  for (const wchar_t* argument : cases) {
    // A program name comes first because CommandLineToArgvW parses the first word by different
    // rules. Plain quotes round "ends in \" would not do: the last backslash would escape the
    // closing quote, so it has to be doubled.
    const std::wstring line = L"viewer " + QuotedArgument(argument);
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(line.c_str(), &argc);
    ASSERT_EQ(argc, 2) << line;
    EXPECT_EQ(std::wstring(argv[1]), argument) << line;
    LocalFree(argv);
  }
}

class Win32ProgramLauncherTest : public ::testing::Test {
 protected:
  ScopedTempDir dir;
  Win32ProgramLauncher launcher;
};

TEST_F(Win32ProgramLauncherTest, TheListingNameArrivesAsOneUnchangedArgument) {
  fs::copy_file(ViewerStub(), "view er.exe");
  // Blanks, quotes, %PATH% and ^ would be split, expanded or dropped if a command shell handled
  // the line.
  const std::string name = Sjis("受注 'a' b;c %PATH% ^.TXT");
  FileStatus started = launcher.StartProgram(Cp932(dir.path() / "view er.exe"), name);
  ASSERT_TRUE(started.ok()) << started.Message();
  EXPECT_EQ(WaitForLog("viewer.log"), "1|受注 'a' b;c %PATH% ^.TXT\n");
}

TEST_F(Win32ProgramLauncherTest, AProgramThatCannotBeFoundIsReported) {
  FileStatus s = launcher.StartProgram("no-such-viewer-qorvex", "A.TXT");
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.fileName(), "no-such-viewer-qorvex");
  EXPECT_FALSE(s.reason().empty());
  EXPECT_FALSE(launcher.StartProgram("", "A.TXT").ok());
}

TEST_F(Win32ProgramLauncherTest, AFileThatIsNoProgramIsReportedByItsName) {
  ScopedTempDir::Write("notes.exe", "not a program\r\n");
  const std::string program = Cp932(dir.path() / "notes.exe");
  FileStatus s = launcher.StartProgram(program, "A.TXT");
  ASSERT_FALSE(s.ok());
  // Windows' own text for a bad executable holds the placeholder %1, which must be filled in with
  // the program's name.
  EXPECT_NE(s.reason().find(program), std::string::npos) << s.reason();
  EXPECT_EQ(s.reason().find("%1"), std::string::npos) << s.reason();
}

// The current directory is the project's, which may come from anywhere: a
// program named there must not stand in for the one on the path.
TEST_F(Win32ProgramLauncherTest, AProgramIsLookedUpOnThePathNotInTheCurrentDirectory) {
  fs::copy_file(ViewerStub(), "qvxview.exe");
  EXPECT_FALSE(launcher.StartProgram("qvxview", "A.TXT").ok());

  fs::create_directory("tools");
  fs::copy_file(ViewerStub(), "tools/qvxview.exe");
  wchar_t oldPath[32767];
  const DWORD n = GetEnvironmentVariableW(L"PATH", oldPath, 32767);
  const std::wstring path = (dir.path() / "tools").wstring() + L";" + std::wstring(oldPath, n);
  SetEnvironmentVariableW(L"PATH", path.c_str());
  FileStatus started = launcher.StartProgram("qvxview", "A.TXT");
  // Restored before the assertion, which leaves the test on failure and would pass the changed
  // PATH on to later tests.
  SetEnvironmentVariableW(L"PATH", oldPath);
  ASSERT_TRUE(started.ok()) << started.Message();
  EXPECT_EQ(WaitForLog("tools/viewer.log"), "1|A.TXT\n");
  // Both copies exist by now, so the place of the log tells which one ran.
  EXPECT_FALSE(fs::exists("viewer.log"));
}

}  // namespace
}  // namespace qorvex
