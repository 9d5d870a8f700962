/*
 * Checks how a module line is recognised as the opening of a Basic procedure, from a single line
 * up to a whole run. One table of lines is put to the rule twice, in one piece and byte by byte,
 * and both answers must match it. A second table takes the kind and the name out of a line through
 * ProcedureOf. The last test runs a project with all procedures asked for, so the rule is also
 * seen beside the extraction string.
 */
#include "run/procedure_start.h"

#include <gtest/gtest.h>

#include "fakes/case_names.h"
#include "fakes/run_harness.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

using test::PrintTo;

struct ProcedureLineCase {
  const char* name;
  std::string line;
  bool picked;
};

class ProcedureLineTest : public ::testing::TestWithParam<ProcedureLineCase> {};

// Whole, and a byte at a time as a line longer than the scan's buffer is.
TEST_P(ProcedureLineTest, OpensAProcedureOrNot) {
  const ProcedureLineCase& c = GetParam();
  const ProcedureStart rule;
  EXPECT_EQ(rule.Picks(c.line), c.picked);
  const auto judgement = rule.Judge();
  // The empty line gives the loop nothing to take, so this starting value is what the row Empty is
  // judged by: undecided is not picked.
  StartVerdict verdict = StartVerdict::kUndecided;
  // Only the answer to the last byte is kept, so a line picked early must still be picked at its
  // end. The judgement carries what it has seen from piece to piece; the view itself points at the
  // loop variable and is valid only during the call.
  for (const char byte : c.line) verdict = judgement->Take(std::string_view(&byte, 1));
  EXPECT_EQ(verdict == StartVerdict::kPicked, c.picked);
}

// The rows with true follow one order: at most one scope word, at most one Static, then Sub,
// Function or Property with Get, Let or Set, then a name. "Static Public Sub X()" fails for its
// order, "Sub_1 = 2" because no blank or tab ends the word Sub.
const ProcedureLineCase kProcedureLines[] = {
    {"Sub", "Sub Main ()", true},
    {"PrivateSub", "Private Sub Form_Load()", true},
    {"PublicFunction", "Public Function Total() As Long", true},
    {"FriendSub", "Friend Sub Init(ByVal n As String)", true},
    {"StaticSub", "Static Sub Count()", true},
    {"PrivateStaticFunction", "Private Static Function NextId() As Long", true},
    {"PropertyGet", "Public Property Get Name() As String", true},
    {"PropertyLet", "Property Let Name(ByVal v As String)", true},
    {"PropertySet", "Friend Static Property Set Owner(o As Object)", true},
    {"AnyLetterCase", "private sub txtQty_Change()", true},
    {"Capitals", "PUBLIC FUNCTION F()", true},
    {"LeadingBlanksAndTabs", " \t  Public Sub Dump()", true},
    {"WordsApartByTabsAndBlanks", "Public\tStatic  Sub\tX()", true},
    {"NothingAfterTheName", "Sub X", true},
    {"Declare", "Public Declare Function GetTickCount Lib \"kernel32\" () As Long", false},
    {"DeclareAlone", "Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", false},
    {"EndSub", "End Sub", false},
    {"ExitFunction", "    Exit Function", false},
    {"EndProperty", "End Property", false},
    {"SubAtTheEnd", "Sub", false},
    {"PropertyAlone", "Public Property Name", false},
    {"PropertyWithoutItsKind", "Property X()", false},
    {"StaticBeforeTheScope", "Static Public Sub X()", false},
    {"TwoScopes", "Public Private Sub X()", false},
    {"TwoStatics", "Static Static Sub X()", false},
    {"AWordBeginningLikeSub", "Subtotal = 1", false},
    {"AssignmentToAVariable", "Sub_1 = 2", false},
    {"Comment", "' Sub CommentedOut()", false},
    {"Event", "Public Event Changed()", false},
    {"Type", "Private Type Rec", false},
    {"Empty", "", false},
    {"Blanks", "    ", false},
    {"LongWord", "Attribute VB_Name = \"M\"", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProcedureLineTest, ::testing::ValuesIn(kProcedureLines),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProcedureHeadCase {
  const char* name;
  std::string line;
  std::optional<ProcedureKind> kind;  // none: the line opens no procedure
  // Compared only when the line opens a procedure; the rows without a kind leave it empty.
  std::string procedure;
};

class ProcedureHeadTest : public ::testing::TestWithParam<ProcedureHeadCase> {};

TEST_P(ProcedureHeadTest, NamesTheKindAndTheProcedure) {
  const ProcedureHeadCase& c = GetParam();
  const std::optional<ProcedureHead> head = ProcedureOf(c.line);
  // Stops the test on a mismatch, because the lines below read c.kind whenever a head was found.
  ASSERT_EQ(head.has_value(), c.kind.has_value());
  if (!head) return;
  EXPECT_EQ(head->kind, *c.kind);
  EXPECT_EQ(head->name, c.procedure);
}

// The name ends at a blank, a tab or an opening parenthesis, so "  property\tlet\t Qty\t(v)" gives
// Qty, and "Sub (x)" has no name and opens nothing. In Shift_JIS the second byte of ソ and of 表 is
// the code of a backslash, so the Japanese row checks that such a byte does not cut the name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProcedureHeadTest,
    ::testing::Values(ProcedureHeadCase{"Sub", "Sub Main ()", ProcedureKind::kSub, "Main"},
                      ProcedureHeadCase{"NoParentheses", "Sub Main", ProcedureKind::kSub, "Main"},
                      ProcedureHeadCase{"ParenthesisAtTheName", "Private Sub Form_Load()",
                                        ProcedureKind::kSub, "Form_Load"},
                      ProcedureHeadCase{"Function", "Public Static Function NextId() As Long",
                                        ProcedureKind::kFunction, "NextId"},
                      ProcedureHeadCase{"PropertyGet", "Public Property Get Name() As String",
                                        ProcedureKind::kProperty, "Name"},
                      ProcedureHeadCase{"PropertyLetApartByTabs", "  property\tlet\t Qty\t(v)",
                                        ProcedureKind::kProperty, "Qty"},
                      ProcedureHeadCase{"ANameLikeAKind", "Function Sub_Total()",
                                        ProcedureKind::kFunction, "Sub_Total"},
                      ProcedureHeadCase{"JapaneseName", Sjis("Sub 受注ソ表示()"),
                                        ProcedureKind::kSub, Sjis("受注ソ表示")},
                      ProcedureHeadCase{"NoName", "Sub (x)", std::nullopt, ""},
                      ProcedureHeadCase{"Declare", "Declare Sub Sleep Lib \"k\" ()", std::nullopt,
                                        ""},
                      ProcedureHeadCase{"EndSub", "End Sub", std::nullopt, ""},
                      ProcedureHeadCase{"Comment", "' Sub X()", std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProceduresAllTest, ListsEveryKindOfProcedureAsItStandsAndTheStringAsBefore) {
  RunOptions options;
  options.procedures = Procedures::kAll;
  RunHarness h(options);
  h.fs.AddFile(kSettingsFile, Sjis("[QORVEX]\r\nSETTEI=0\r\nSTRING=★\r\n"));
  h.fs.AddFile("P.MAK", "M.BAS\r\n");
  h.fs.AddFile("M.BAS",
               CrLfLines({"Attribute VB_Name = \"M\"", "Private Declare Sub Sleep Lib \"k\" ()",
                          "Sub Main ()", "End Sub", "  Public Function F() ' ★", "Property Get P()",
                          "Exit Sub"}));
  EXPECT_EQ(h.Run(), kExitHandled);
  EXPECT_EQ(h.fs.Contents("P.TXT"),
            CrLfLines({"【P.MAK】", "\r", "[M.BAS]", "M.BAS(3):           Sub Main ()",
                       "M.BAS(5):             Public Function F() ' ★",
                       "M.BAS(5):             Public Function F() ' ★",
                       "M.BAS(6):           Property Get P()", "[total]       7", "\r",
                       "【total】     7"}));
}

}  // namespace
}  // namespace qorvex
