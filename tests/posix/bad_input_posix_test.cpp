// Input a user may really meet, on the real file system in a temporary
// directory: a whole run through the POSIX layer, with a scripted user.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "channels/program_end.h"
#include "fakes/scoped_temp_dir.h"
#include "fakes/test_text.h"
#include "posix/posix_run.h"
#include "run/listing_layout.h"
#include "settings/settings_dialog.h"

namespace qorvex {
namespace {

namespace fs = std::filesystem;

// The iterator's own descriptor is open while it counts, so it is listed too; only the difference
// between two calls means anything.
int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

class BadInputPosixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The relative name and dir.path() / "bin" are one place, because the tests work with the
    // temporary directory as the current one. SetUp runs after the members are built, so posix
    // gets the path before the directory exists.
    fs::create_directory("bin");
    ScopedTempDir::Write(settingsPath, "[QORVEX]\r\nSETTEI=0\r\n");
  }

  int Run() { return posix.Run(); }

  // Must stay the first member: settingsPath and posix are built from its path, and ui and
  // endMessage are references into posix.
  ScopedTempDir dir;
  const std::string settingsPath = (dir.path() / "bin" / "QORVEX.INI").string();
  PosixRun posix{dir.path() / "bin"};
  FakeUserInterface& ui = posix.ui;
  const std::string& endMessage = posix.endMessage;
};

TEST_F(BadInputPosixTest, AProgramFileNamedAsAModuleIsReadAsText) {
  const std::string program = ScopedTempDir::Read("/bin/true");
  ASSERT_FALSE(program.empty());
  ScopedTempDir::Write("A.MAK", "PROG.FRM\r\n");
  ScopedTempDir::Write("PROG.FRM", program);
  ASSERT_EQ(Run(), kExitHandled);
  const std::string listing = ScopedTempDir::Read("A.TXT");
  EXPECT_NE(listing.find("[PROG.FRM]\r\n"), std::string::npos);
  // The expected total is counted from the bytes just read, so the test holds for whatever program
  // the system has at that path.
  EXPECT_NE(listing.find(ModuleTotalLine(LineCount(program)) + "\r\n"), std::string::npos);
  EXPECT_TRUE(ui.questions.empty());
}

TEST_F(BadInputPosixTest, AnEmptyModuleAndATenMegabyteLine) {
  // The text is 4 + 10,485,760 bytes long and has no line end; the listing still closes it with CR
  // LF and counts it as one line.
  const std::string line = "Sub " + std::string(10 * 1024 * 1024, 'x');
  ScopedTempDir::Write("A.MAK", "EMPTY.BAS\r\nLONG.BAS\r\n");
  ScopedTempDir::Write("EMPTY.BAS", "");
  ScopedTempDir::Write("LONG.BAS", line);
  ASSERT_EQ(Run(), kExitHandled);
  // The empty module keeps its heading and a total of 0. The prefix "LONG.BAS(1):" has 12
  // characters and is padded with 8 spaces, so the text starts after column 20.
  EXPECT_EQ(ScopedTempDir::Read("A.TXT"),
            CrLfLines({"【A.MAK】", "\r", "[EMPTY.BAS]", "[total]       0", "\r", "[LONG.BAS]"}) +
                "LONG.BAS(1):        " + line + "\r\n" +
                CrLfLines({"[total]       1", "\r", "【total】     1"}));
}

// Answered OK each time, the run finishes, and no descriptor stays open.
TEST_F(BadInputPosixTest, FiftyModulesSavedInBinaryForm) {
  std::string project;
  for (int i = 0; i < 50; ++i) {
    // Even numbers give a .BAS and odd ones a .FRM, 25 of each, and the two kinds are made with
    // different marker bytes.
    const std::string name = "BIN" + std::to_string(i) + (i % 2 ? ".FRM" : ".BAS");
    project += name + "\r\n";
    ScopedTempDir::Write(name, RandomBytes(4096, i, i % 2 ? '\xff' : '\xfc'));
  }
  ScopedTempDir::Write("A.MAK", project + "LAST.BAS\r\n");
  ScopedTempDir::Write("LAST.BAS", "Sub Last ()\r\n");
  // Taken after the files are written and directly before the run, so that a difference can come
  // only from the run.
  const int before = OpenDescriptors();
  ASSERT_EQ(Run(), kExitHandled);
  // One question for each binary module and none for LAST.BAS, whose line in the listing shows
  // that the run went on past all fifty.
  EXPECT_EQ(ui.questions.size(), 50u);
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_NE(ScopedTempDir::Read("A.TXT").find("LAST.BAS(1):        Sub Last ()\r\n"),
            std::string::npos);
}

TEST_F(BadInputPosixTest, ADirectoryNamedLikeAProjectIsNoProject) {
  // The extension is tried in both letter cases. With no project to list, the run still ends as
  // handled and asks nothing.
  fs::create_directory("X.MAK");
  fs::create_directory("Y.mak");
  ASSERT_EQ(Run(), kExitHandled);
  EXPECT_FALSE(fs::exists("X.TXT"));
  EXPECT_TRUE(ui.questions.empty());
}

TEST_F(BadInputPosixTest, ADirectoryNamedLikeAModuleIsAskedAbout) {
  fs::create_directory("DIR.BAS");
  ScopedTempDir::Write("A.MAK", "DIR.BAS\r\n");
  ASSERT_EQ(Run(), kExitHandled);
  // An ASSERT, because the next line reads the first element and must not do so on an empty list.
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_NE(ui.questions[0].find(Sjis("（DIR.BAS)がありません")), std::string::npos);
}

// Its first line cannot be read, so the user is asked; after OK the listing
// cannot be created in its place and the run ends with a file error.
TEST_F(BadInputPosixTest, ADirectoryNamedLikeTheListingEndsTheRunWithAFileError) {
  fs::create_directory("A.TXT");
  ScopedTempDir::Write("A.MAK", "");
  EXPECT_EQ(Run(), kExitFailed);
  EXPECT_EQ(ui.questions.size(), 1u);
  EXPECT_NE(endMessage.find("(A.TXT)"), std::string::npos);
  EXPECT_TRUE(fs::is_directory("A.TXT"));
}

TEST_F(BadInputPosixTest, AModuleInADirectoryWithoutReadPermission) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every directory; see the fake's Deny";
  fs::create_directory("locked");
  ScopedTempDir::Write("locked/M.BAS", "Sub A ()\r\n");
  // The project spells the directory in capitals and with a backslash, while the disk has
  // "locked"; the heading in the listing keeps the project's spelling.
  ScopedTempDir::Write("A.MAK", "LOCKED\\M.BAS\r\n");
  fs::permissions("locked", fs::perms::none);
  const int status = Run();
  // The permissions come back before any check, since a failing ASSERT leaves the test at once and
  // the temporary directory could then not be emptied.
  fs::permissions("locked", fs::perms::owner_all);
  ASSERT_EQ(status, kExitHandled);
  EXPECT_EQ(ui.questions.size(), 1u);
  EXPECT_NE(ScopedTempDir::Read("A.TXT").find("[LOCKED\\M.BAS]\r\n[total]       0\r\n"),
            std::string::npos);
}

TEST_F(BadInputPosixTest, AModuleDeletedAfterTheProjectWasListed) {
  ScopedTempDir::Write("A.MAK", "GONE.BAS\r\nKEPT.BAS\r\n");
  ScopedTempDir::Write("GONE.BAS", "Sub Gone ()\r\n");
  ScopedTempDir::Write("KEPT.BAS", "Sub Kept ()\r\n");
  // The file goes away in the middle of the run, when the project is reported, so it exists at the
  // start but not when its text is wanted.
  ui.onEvent = [](const std::string& event) {
    if (event == "project:A.MAK") fs::remove("GONE.BAS");
  };
  ASSERT_EQ(Run(), kExitHandled);
  EXPECT_EQ(ui.questions.size(), 1u);
  // The missing module keeps its block with a total of 0 and adds nothing to the grand total,
  // which counts only the one line of KEPT.BAS.
  EXPECT_EQ(
      ScopedTempDir::Read("A.TXT"),
      CrLfLines({"【A.MAK】", "\r", "[GONE.BAS]", "[total]       0", "\r", "[KEPT.BAS]",
                 "KEPT.BAS(1):        Sub Kept ()", "[total]       1", "\r", "【total】     1"}));
}

TEST_F(BadInputPosixTest, ASettingsFileOfRandomBytes) {
  const std::string noise = RandomBytes(4096, 7, '\x8a');
  // Replaces the settings that SetUp wrote, so the dialog is shown and its answer has to be stored
  // in a file with no readable section.
  ScopedTempDir::Write(settingsPath, noise);
  ScopedTempDir::Write("A.MAK", "");
  // The box is filled with full-width letters; the checks below expect them as plain ASCII, both
  // in the listing's extension and in the stored setting.
  ui.onDialog = [](SettingsDialog& dialog) { dialog.StoreBox(0, Sjis("ＳＵＢ")); };
  ASSERT_EQ(Run(), kExitHandled);
  EXPECT_EQ(ui.dialogsShown, 1);
  EXPECT_TRUE(fs::exists("A.SUB"));
  const std::string after = ScopedTempDir::Read(settingsPath);
  // The old bytes must survive unchanged at the front, with the new setting somewhere after them.
  EXPECT_TRUE(after.starts_with(noise));
  EXPECT_NE(after.find("EXTENSIONS=SUB\r\n"), std::string::npos);
}

// The project's lines name the modules by the bytes that a UTF-8 system gave
// their files; such names are not CP932 text, and the files are found by
// their bytes as they stand.
TEST_F(BadInputPosixTest, AProjectFileInUtf8) {
  const std::string form = "フォーム1.frm";
  const std::string common = "共通.BAS";
  ScopedTempDir::Write("A.MAK", form + "\r\n" + common + "\r\n");
  ScopedTempDir::Write(form, "Sub 表示 ()\r\n");
  ScopedTempDir::Write(common, "' 共通\r\nSub Init ()\r\n");
  ASSERT_EQ(Run(), kExitHandled);
  const std::string listing = ScopedTempDir::Read("A.TXT");
  // The first prefix is 21 bytes in UTF-8, which sets the width to 24.
  EXPECT_TRUE(listing.ends_with(Sjis("【total】") + "     3\r\n")) << listing;
  EXPECT_NE(listing.find("[" + form + "]\r\n" + form + "(1):   Sub 表示 ()\r\n"), std::string::npos)
      << listing;
  EXPECT_NE(listing.find(common + "(2):          Sub Init ()\r\n"), std::string::npos) << listing;
}

}  // namespace
}  // namespace qorvex
