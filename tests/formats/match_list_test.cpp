// --format=grep over the in-memory file system: every selected line as
// PATH:LINE:TEXT, and nothing on the disk changed.
#include <gtest/gtest.h>

#include "fakes/directories_harness.h"
#include "fakes/fake_match_format.h"
#include "fakes/run_harness.h"
#include "fakes/test_text.h"
#include "formats/match_list.h"

namespace qorvex {
namespace {

using Lines = std::vector<std::string>;

// The format is made before the harness, which hands the run its output.
struct Matches {
  FakeMatchFormat matches;
  MatchListOutput output{matches};
};

struct GrepHarness : Matches, RunHarness {
  explicit GrepHarness(RunOptions options = {}) : RunHarness(options, &output) {}
  // Nothing was created, written or replaced, and every file is closed.
  void ExpectNothingChanged() {
    EXPECT_EQ(faults.Calls(FaultInjectionFileSystem::Op::kCreate), 0);
    EXPECT_EQ(faults.Calls(FaultInjectionFileSystem::Op::kWrite), 0);
    EXPECT_EQ(faults.Calls(FaultInjectionFileSystem::Op::kReplace), 0);
    EXPECT_EQ(fs.OpenHandles(), 0);
  }
};

// The project names its modules in capitals; the disk spells them otherwise,
// and one lies beside the project's directory.
void AddProject(FakeFileSystem& fs) {
  fs.AddFile("P.MAK", "FORM1.FRM\r\nSUB\\UTIL.BAS\r\n..\\COMMON\\C.BAS\r\nGONE.BAS\r\nBIN.BAS\r\n");
  fs.AddFile("Form1.frm", Sjis("VERSION 2.00\r\nSub Form_Load ()\r\n' ★ Sub in a comment\r\n"));
  fs.AddFile("sub\\Util.bas", "Sub A ()\r\nx = 1\r\nSub B ()\r\n");
  fs.AddFile("..\\common\\C.bas", "Sub Shared ()\r\n");
  fs.AddFile("BIN.BAS", "\xfc\x05\x02 binary");
}

TEST(GrepFormatTest, PrintsEverySelectedLineAtTheModulesPathOnTheDisk) {
  GrepHarness h;
  AddProject(h.fs);
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.matches.lines, (Lines{"Form1.frm:2:Sub Form_Load ()", "sub/Util.bas:1:Sub A ()",
                                    "sub/Util.bas:3:Sub B ()", "../common/C.bas:1:Sub Shared ()"}));
  EXPECT_FALSE(h.matches.broken);
  EXPECT_TRUE(h.ui.questions.empty());
  EXPECT_EQ(h.ui.reports,
            (Lines{Sjis("プロジェクトファイル(P.MAK)のモジュール（GONE.BAS)がありません。"),
                   Sjis("バイナリ保存されています。(P.MAK)のモジュール（BIN.BAS)")}));
  h.ExpectNothingChanged();
}

// A module whose path cannot be looked up gives no line without a path: the
// run ends at its first line, naming it, after the modules before it.
TEST(GrepFormatTest, AModuleWhosePathCannotBeLookedUpEndsTheRun) {
  GrepHarness h;
  AddProject(h.fs);
  // The project's path first, then FORM1.FRM's, then SUB\UTIL.BAS's.
  h.faults.FailNth(FaultInjectionFileSystem::Op::kActualPath, 3);
  EXPECT_EQ(h.Run(), kExitFailed);
  EXPECT_EQ(h.matches.lines, Lines{"Form1.frm:2:Sub Form_Load ()"});
  EXPECT_NE(h.endMessage.find(Sjis("ファイル(SUB\\UTIL.BAS)のディスク上のパスを調べられません")),
            std::string::npos)
      << h.endMessage;
  EXPECT_EQ(h.fs.OpenHandles(), 0);
}

// What a format learns of each module: the project's path, the module as
// the project names it and its path on the disk.
TEST(GrepFormatTest, EachModuleComesWithItsProjectAndItsPath) {
  GrepHarness h;
  h.fs.AddFile("P.MAK", "SUB\\UTIL.BAS\r\n");
  h.fs.AddFile("sub\\Util.bas", "Sub B ()\r\n");
  EXPECT_EQ(h.Run(), kExitHandled);
  ASSERT_EQ(h.matches.modules.size(), 1u);
  EXPECT_EQ(h.matches.modules[0].project, "P.MAK");
  EXPECT_EQ(h.matches.modules[0].entry, "SUB\\UTIL.BAS");
  EXPECT_EQ(h.matches.modules[0].path, "sub/Util.bas");
}

// No settings file: the dialog would store one, so it is not shown; the
// viewer is never started, whatever AUTO_OPEN says.
TEST(GrepFormatTest, ShowsNoDialogNoWindowAndStartsNoViewer) {
  for (const char* settings : {"", "[QORVEX]\r\nSETTEI=1\r\nAUTO_OPEN=999\r\n"}) {
    GrepHarness h;
    h.fs.RemoveFile(kSettingsFile);
    if (*settings != '\0') h.fs.AddFile(kSettingsFile, settings);
    h.fs.AddFile(kWinIni, "[extensions]\r\ntxt=viewer ^.txt\r\n");
    AddProject(h.fs);
    EXPECT_EQ(h.Run(), kExitHandled);
    EXPECT_EQ(h.ui.dialogsShown, 0);
    EXPECT_FALSE(h.ui.progressShown);
    EXPECT_TRUE(h.launcher.started.empty());
    EXPECT_EQ(h.matches.lines.size(), 4u);
    h.ExpectNothingChanged();
  }
}

// The extraction string selects as before, and a line selected by both rules
// is one place, so it comes once.
TEST(GrepFormatTest, ALineSelectedByBothRulesComesOnce) {
  GrepHarness h;
  h.fs.AddFile(kSettingsFile, Sjis("[QORVEX]\r\nSETTEI=0\r\nSTRING=★\r\n"));
  h.fs.AddFile("P.MAK", "M.BAS\r\n");
  h.fs.AddFile("M.BAS", Sjis("Sub A () ' ★\r\n' ★ note\r\nSub B ()\r\n"));
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.matches.lines,
            (Lines{Sjis("M.BAS:1:Sub A () ' ★"), Sjis("M.BAS:2:' ★ note"), "M.BAS:3:Sub B ()"}));
}

TEST(GrepFormatTest, CombinesWithVbpAndEveryKindOfProcedure) {
  RunOptions options;
  options.vbp = true;
  options.procedures = Procedures::kAll;
  GrepHarness h(options);
  h.fs.AddFile("P.vbp", "Reference=*\\G{0}#x.tlb\r\nClass=clsA; cls\\clsA.cls\r\n");
  h.fs.AddFile("cls\\clsA.cls",
               "Private mN As Long\r\nPublic Property Get N() As Long\r\nEnd Property\r\n");
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.matches.lines, (Lines{"cls/clsA.cls:2:Public Property Get N() As Long"}));
}

// -r --format=grep: the paths lead from the current directory, and each
// directory's reports name its project by that path too.
TEST(GrepFormatTest, OverDirectoriesThePathsStartAtTheCurrentDirectory) {
  DirectoriesHarness h;
  h.fs.AddFile("a\\A.MAK", "M.BAS\r\nGONE.BAS\r\n");
  h.fs.AddFile("a\\m.bas", "Sub InA ()\r\n");
  h.fs.AddFile("a\\b\\B.MAK", "N.BAS\r\n");
  h.fs.AddFile("a\\b\\N.Bas", "x\r\nSub InB ()\r\n");
  Matches m;
  EXPECT_EQ(h.Run({"."}, true, {}, &m.output), kExitHandled);
  EXPECT_EQ(m.matches.lines, (Lines{"a/m.bas:1:Sub InA ()", "a/b/N.Bas:2:Sub InB ()"}));
  EXPECT_EQ(h.ui.reports,
            Lines{Sjis("プロジェクトファイル(a/A.MAK)のモジュール（GONE.BAS)がありません。")});
  EXPECT_EQ(std::count(h.ui.events.begin(), h.ui.events.end(), "directory:a"), 0);
  EXPECT_EQ(h.faults.Calls(FaultInjectionFileSystem::Op::kCreate), 0);
}

}  // namespace
}  // namespace qorvex
