// Names on the disk that have no CP932 form, through a whole run over the
// POSIX layer: every name the program gets from the disk or the system goes
// back to it as the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "channels/program_end.h"
#include "fakes/case_names.h"
#include "fakes/scoped_environment.h"
#include "fakes/scoped_temp_dir.h"
#include "fakes/test_text.h"
#include "posix/posix_run.h"
#include "settings/settings_dialog.h"

namespace qorvex {
namespace {

namespace fs = std::filesystem;

constexpr char kSettings[] = "[QORVEX]\r\nSETTEI=0\r\n";

std::size_t EntriesIn(const fs::path& dir) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

struct ProjectNameCase {
  const char* name;
  std::string project;  // on the disk
  std::string listing;  // on the disk
  std::string header;   // UTF-8 of the header's CP932 text
};

const ProjectNameCase kProjectNames[] = {
    {"AccentedLetter", "café.mak", "café.TXT", "【caf?.mak】"},
    {"BytesThatAreNotUtf8", "bad\xff\xc3.mak", "bad\xff\xc3.TXT", "【bad??.mak】"},
    {"WaveDash", "\xe3\x80\x9c.mak", "\xe3\x80\x9c.TXT", "【～.mak】"},
    {"BackslashInsideTheName", "sub\\b.mak", "sub\\b.TXT", "【sub\\b.mak】"},
    {"ColonAfterALetter", "c:x.mak", "c:x.TXT", "【c:x.mak】"},
    {"HalfWidthKatakanaAsBefore", "ｼﾞｭﾁｭｳ.mak", "ｼﾞｭﾁｭｳ.TXT", "【ｼﾞｭﾁｭｳ.mak】"},
    {"JapaneseAsBefore", "受注.MAK", "受注.TXT", "【受注.MAK】"},
};

class ProjectNameTest : public ::testing::TestWithParam<ProjectNameCase> {
 protected:
  void SetUp() override {
    fs::create_directory("bin");
    ScopedTempDir::Write("bin/QORVEX.INI", kSettings);
    // What a DOS reading of the names would reach instead.
    fs::create_directory("sub");
    ScopedTempDir::Write("sub/b.mak", "DECOY.BAS\r\n");
    ScopedTempDir::Write("x.mak", "DECOY.BAS\r\n");
    ScopedTempDir::Write("DECOY.BAS", "Sub Decoy ()\r\n");
    ScopedTempDir::Write("A.BAS", "Sub Main ()\r\n");
  }

  ScopedTempDir dir;
  PosixRun posix{dir.path() / "bin"};
};

// The listing is named from the project's own bytes and begins with the text
// shown for its name; a second run takes it for its own earlier listing.
TEST_P(ProjectNameTest, GetsItsListingBesideIt) {
  const ProjectNameCase& c = GetParam();
  ScopedTempDir::Write(c.project, "A.BAS\r\n");
  ASSERT_EQ(posix.Run(), kExitHandled) << posix.endMessage;
  const std::string expected = Sjis(c.header) + "\r\n" +
                               CrLfLines({"\r", "[A.BAS]", "A.BAS(1):           Sub Main ()",
                                          "[total]       1", "\r", "【total】     1"});
  EXPECT_EQ(ScopedTempDir::Read(c.listing), expected);
  EXPECT_EQ(EntriesIn("sub"), 1u);
  ASSERT_EQ(posix.Run(), kExitHandled) << posix.endMessage;
  EXPECT_TRUE(posix.ui.questions.empty());
  EXPECT_EQ(ScopedTempDir::Read(c.listing), expected);
}

INSTANTIATE_TEST_SUITE_P(Names, ProjectNameTest, ::testing::ValuesIn(kProjectNames),
                         [](const auto& info) { return std::string(info.param.name); });

// The program's own directory, as /proc/self/exe names it, is found again for
// the settings file: read at start, and written by the dialog.
TEST(ProgramDirectoryNameTest, ASettingsFileInADirectoryNamedWithAnAccentIsReadAndWritten) {
  ScopedTempDir dir;
  fs::create_directories("é/bin");
  ScopedTempDir::Write("é/bin/QORVEX.INI", "[QORVEX]\r\nSETTEI=0\r\nEXTENSIONS=LST\r\n");
  ScopedTempDir::Write("A.MAK", "");
  PosixRun found{dir.path() / "é" / "bin"};
  ASSERT_EQ(found.Run(), kExitHandled) << found.endMessage;
  EXPECT_EQ(found.ui.dialogsShown, 0);
  EXPECT_TRUE(fs::exists("A.LST"));

  fs::create_directory("ü");
  PosixRun stored{dir.path() / "ü"};
  stored.ui.onDialog = [](SettingsDialog& dialog) { dialog.StoreBox(0, Sjis("ＳＵＢ")); };
  ASSERT_EQ(stored.Run(), kExitHandled) << stored.endMessage;
  EXPECT_EQ(stored.ui.dialogsShown, 1);
  EXPECT_NE(ScopedTempDir::Read("ü/QORVEX.INI").find("EXTENSIONS=SUB\r\n"), std::string::npos);
  EXPECT_EQ(EntriesIn("ü"), 1u);
  EXPECT_EQ(EntriesIn("."), 5u);  // é, ü, A.MAK, A.LST, A.SUB
}

// A user whose home directory is named with an accent gets the settings
// directory inside it.
TEST(ProgramDirectoryNameTest, TheUserSettingsDirectoryInAHomeNamedWithAnAccent) {
  ScopedTempDir dir;
  const std::string home = (dir.path() / "josé").string();
  fs::create_directory(home);
  ScopedEnvironment homeVariable("HOME", home.c_str());
  ScopedEnvironment xdgVariable("XDG_CONFIG_HOME", nullptr);
  PosixFileSystem fileSystem;
  const FileStatus created = fileSystem.CreateDirectories(fileSystem.UserSettingsDirectory());
  ASSERT_TRUE(created.ok()) << created.Message();
  EXPECT_TRUE(fs::is_directory(home + "/.config/qorvex"));
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

// The whole run in a current directory named with an accent, whose project
// (saved on a UTF-8 system) names a module in a directory named so too.
TEST(ProjectDirectoryNameTest, AProjectInADirectoryNamedWithAnAccent) {
  ScopedTempDir dir;
  fs::create_directories("bin");
  ScopedTempDir::Write("bin/QORVEX.INI", kSettings);
  fs::create_directories("é/modé");
  fs::current_path("é");
  ScopedTempDir::Write("café.mak", "modé\\A.BAS\r\n");
  ScopedTempDir::Write("modé/A.BAS", "Sub Main ()\r\n");
  PosixRun posix{dir.path() / "bin"};
  ASSERT_EQ(posix.Run(), kExitHandled) << posix.endMessage;
  EXPECT_TRUE(posix.ui.questions.empty());
  EXPECT_NE(ScopedTempDir::Read("café.TXT").find("modé\\A.BAS(1):"), std::string::npos);
}

}  // namespace
}  // namespace qorvex
