// VB 4 to 6 projects (--vbp): which lines name modules, and the listing and
// the guards as for a .mak.
#include <gtest/gtest.h>

#include <optional>

#include "fakes/case_names.h"
#include "fakes/run_harness.h"
#include "fakes/test_text.h"
#include "run/project_kinds.h"

namespace qorvex {
namespace {

using test::PrintTo;

// The project's file name decides which rules apply to the line, so the same line can give
// different results under P.vbp and P.MAK. `line` is a std::string because the Japanese row holds
// the converted result of Sjis().
struct ModuleLineCase {
  const char* name;
  const char* project;
  std::string line;
  std::optional<std::string> module;
};

class ModuleLineTest : public ::testing::TestWithParam<ModuleLineCase> {};

// An absent result covers both a line of another kind and a module key with no file after it; the
// caller cannot tell the two apart.
TEST_P(ModuleLineTest, NamesTheModuleFileOrNone) {
  const ModuleLineCase& c = GetParam();
  EXPECT_EQ(ModuleNamedBy(c.project, c.line), c.module);
}

// The key must start the line and match in full up to "=", in any letter case: " Form=a.frm" and
// "Forms=a.frm" name nothing. Module and Class carry a name first, so their file is what follows
// the semicolon, with or without a blank: "Module=modStock; modStock.bas" gives "modStock.bas",
// while "Class=clsItem" gives nothing. The other module keys have the file directly after "=". In
// a .MAK there are no such keys, so "Form=FORM1.FRM" is taken whole as a file name.
const ModuleLineCase kModuleLines[] = {
    {"Form", "P.vbp", "Form=frmMain.frm", "frmMain.frm"},
    {"FormInAFolder", "P.vbp", "Form=forms\\frmItem.frm", "forms\\frmItem.frm"},
    {"KeyInAnyLetterCase", "P.VBP", "fOrM=a.frm", "a.frm"},
    {"ModuleAfterItsName", "P.vbp", "Module=modStock; modStock.bas", "modStock.bas"},
    {"ModuleWithoutABlank", "P.vbp", "MODULE=m;m.bas", "m.bas"},
    {"ClassAfterItsName", "P.vbp", "Class=clsItem; clsItem.cls", "clsItem.cls"},
    {"UserControl", "P.vbp", "UserControl=ctlQty.ctl", "ctlQty.ctl"},
    {"PropertyPage", "P.vbp", "PropertyPage=ppgColor.pag", "ppgColor.pag"},
    {"UserDocument", "P.vbp", "UserDocument=docMain.dob", "docMain.dob"},
    {"Designer", "P.vbp", "Designer=DataEnvironment1.Dsr", "DataEnvironment1.Dsr"},
    {"JapaneseFile", "P.vbp", Sjis("Form=表示.frm"), Sjis("表示.frm")},
    {"ClassWithoutItsFile", "P.vbp", "Class=clsItem", std::nullopt},
    {"EmptyFile", "P.vbp", "Form=", std::nullopt},
    {"Reference", "P.vbp",
     "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#stdole2.tlb#OLE Automation",
     std::nullopt},
    {"Object", "P.vbp", "Object={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX",
     std::nullopt},
    {"Type", "P.vbp", "Type=Exe", std::nullopt},
    {"Startup", "P.vbp", "Startup=\"frmMain\"", std::nullopt},
    {"AnotherKeyThatBeginsLikeOne", "P.vbp", "Forms=a.frm", std::nullopt},
    {"BlankBeforeTheKey", "P.vbp", " Form=a.frm", std::nullopt},
    {"SectionHeader", "P.vbp", "[MS Transaction Server]", std::nullopt},
    {"AMakLineInAVbp", "P.vbp", "FORM1.FRM", std::nullopt},
    {"AVbpLineInAMakIsAMakLine", "P.MAK", "Form=FORM1.FRM", "Form=FORM1.FRM"},
    {"MakModule", "P.MAK", "SUB\\UTIL.BAS", "SUB\\UTIL.BAS"},
    {"MakOption", "P.MAK", "ProjWinShow=2", std::nullopt},
};

// The case names consist of letters alone, so they can serve as test names without cleaning.
INSTANTIATE_TEST_SUITE_P(Cases, ModuleLineTest, ::testing::ValuesIn(kModuleLines),
                         [](const auto& info) { return std::string(info.param.name); });

// Turns on .vbp handling and leaves the other options at their defaults.
RunOptions WithVbp() {
  RunOptions options;
  options.vbp = true;
  return options;
}

// Modules are listed in project order under the path written in the project, folder included, and
// not under the name before the semicolon. The Type, Reference and Name lines add nothing. The
// totals are 2 + 2 + 0 = 4.
TEST(VbpProjectTest, ListsTheModulesItsKeysNameUnderTheirFileNames) {
  RunHarness h(WithVbp());
  h.fs.AddFile("P.vbp",
               CrLfLines({"Type=Exe", "Reference=*\\G{0}#2.0#0#x.tlb#OLE", "Form=frmMain.frm",
                          "Module=modA; sub\\modA.bas", "Class=clsB; clsB.cls", "Name=\"P\""}));
  h.fs.AddFile("frmMain.frm", "VERSION 5.00\r\nSub Go()\r\n");
  // A bare LF ends a line just as CRLF does, giving a total of 2. "Private Sub" is not selected,
  // since Sub must begin the line.
  h.fs.AddFile("sub\\modA.bas", "Sub Main()\nPrivate Sub Hidden()\n");  // LF only
  // An empty module exists, so it raises no question and still gets a block with a total of 0.
  h.fs.AddFile("clsB.cls", "");
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.fs.Contents("P.TXT"),
            CrLfLines({"【P.vbp】", "\r", "[frmMain.frm]", "frmMain.frm(2):     Sub Go()",
                       "[total]       2", "\r", "[sub\\modA.bas]",
                       "sub\\modA.bas(1):    Sub Main()", "[total]       2", "\r", "[clsB.cls]",
                       "[total]       0", "\r", "【total】     4"}));
}

// With default options the .vbp is passed over: no listing is created, and the run still ends as
// handled.
TEST(VbpProjectTest, WithoutTheOptionAVbpIsNoProject) {
  RunHarness h;
  h.fs.AddFile("P.vbp", "Form=a.frm\r\n");
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_FALSE(h.fs.HasFile("P.TXT"));
}

// A.MAK comes first, so its listing stands; A.vbp would write over it.
TEST(VbpProjectTest, AMakAndAVbpOfOneStemTheSecondIsRefused) {
  // The refusal is a report and not a question, so both scripted answers must lead to the same
  // result. Each round needs a fresh harness, as the first one already holds a listing.
  for (Answer answer : {Answer::kOk, Answer::kCancel}) {
    RunHarness h(WithVbp());
    h.fs.AddFile("A.MAK", "");
    // The stem differs in letter case on purpose: a.TXT and A.TXT have to be recognised as the
    // same file. Had this project been processed, the listing would contain [F.frm] and a total of
    // 1 instead of 0.
    h.fs.AddFile("a.vbp", "Form=F.frm\r\n");
    h.fs.AddFile("F.frm", "Sub X()\r\n");
    h.ui.answers = {answer};
    EXPECT_EQ(h.Run(), kExitHandled);
    EXPECT_EQ(h.fs.Contents("A.TXT"), CrLfLines({"【A.MAK】", "\r", "【total】     0"}));
    EXPECT_TRUE(h.ui.questions.empty());
    EXPECT_EQ(h.ui.reports, std::vector<std::string>{Sjis(
                                "抽出ファイル(a.TXT)は、プロジェクトファイル(A.MAK)の抽出ファイルで"
                                "す。このプロジェクトは処理しません。")});
  }
}

// The listing of a .vbp is refused where it would be a project or one of its
// modules, as a .mak's is.
TEST(VbpProjectTest, AListingThatWouldBeAProjectOrAModuleIsRefused) {
  // With VBP the listing of P.vbp would be the project itself, and with CLS it would be the module
  // P.cls. Both clash only when letter case is ignored. Each must leave the two files byte for
  // byte as they were and give exactly one report.
  for (const char* extensions : {"VBP", "CLS"}) {
    RunHarness h(WithVbp());
    h.fs.AddFile(kSettingsFile,
                 std::string("[QORVEX]\r\nSETTEI=0\r\nEXTENSIONS=") + extensions + "\r\n");
    h.fs.AddFile("P.vbp", "Class=clsP; P.cls\r\n");
    h.fs.AddFile("P.cls", "Sub Keep()\r\n");
    EXPECT_EQ(h.Run(), kExitHandled);
    EXPECT_EQ(h.fs.Contents("P.vbp"), "Class=clsP; P.cls\r\n") << extensions;
    EXPECT_EQ(h.fs.Contents("P.cls"), "Sub Keep()\r\n") << extensions;
    EXPECT_EQ(h.ui.reports.size(), 1u) << extensions;
  }
}

}  // namespace
}  // namespace qorvex
