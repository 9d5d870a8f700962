/*
 * Checks what the console user interface and its log write to stderr and how typed answers are
 * read. The Console struct wires log, console and the --yes wrapper over string streams, and the
 * tests drive it with the calls of a run: project, progress text, modules, question, closing line,
 * report. Comparing the whole stream shows how the status line, the questions and the notices
 * follow one another. Further tests build a ConsoleLog directly to control the terminal's width,
 * or call the small functions that decide on width, redrawing and text conversion.
 */
#include "console/console_ui.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "console/console_log.h"
#include "fakes/case_names.h"
#include "fakes/test_text.h"
#include "run/answer_yes.h"

namespace qorvex {
namespace {

using test::PrintTo;

// The options as main takes them from the command line and the terminal.
struct ConsoleOptions {
  bool answerYes = false;
  bool quiet = false;
  bool isTerminal = false;
};

// The console's log and user interface as main wires them.
struct Console {
  // The log writes to err, the console uses the log, and yes wraps both. ui is the one the tests
  // talk to: with answerYes the wrapper, else the console itself. The cast gives both branches the
  // type UserInterface.
  explicit Console(const std::string& input, ConsoleOptions options = {})
      : in(input),
        log(err, TerminalText("UTF-8"), Japanese(),
            {.quiet = options.quiet,
             .status = options.isTerminal ? StatusLine::kRedrawn : StatusLine::kLinePerPass}),
        console(in, err, TerminalText("UTF-8"), Japanese(), log),
        yes(console, log),
        ui(options.answerYes ? static_cast<UserInterface&>(yes) : console) {}
  // Members are built in the order declared here, whatever the constructor's list says, so the
  // streams must stay ahead of the log, and the log and console ahead of yes.
  std::istringstream in;
  std::ostringstream err;
  ConsoleLog log;
  ConsoleUserInterface console;
  YesUserInterface yes;
  // Refers to a member of this same object, so a Console must stay where it was built.
  UserInterface& ui;
};

// An empty line accepts, but the end of input cancels, so a closed stdin does not confirm
// anything. An answer that is not understood is passed over and the next line is read: "maybe",
// "3", "n" ends in Cancel, and "huh" followed by an empty line in OK.
TEST(ConsoleQuestionTest, AnswersAreReadLineByLine) {
  struct Case {
    const char* input;
    Answer answer;
  } cases[] = {
      {"\n", Answer::kOk},
      {"1\n", Answer::kOk},
      {"OK\n", Answer::kOk},
      {"o\n", Answer::kOk},
      {"Y\n", Answer::kOk},
      {"yes\r\n", Answer::kOk},
      {"2\n", Answer::kCancel},
      {"Cancel\n", Answer::kCancel},
      {"c\n", Answer::kCancel},
      {"N\n", Answer::kCancel},
      {"no\n", Answer::kCancel},
      {"", Answer::kCancel},
      {"maybe\n3\nn\n", Answer::kCancel},
      {"huh\n\n", Answer::kOk},
  };
  for (const Case& c : cases) {
    Console console(c.input);
    EXPECT_EQ(console.ui.Ask({"q"}), c.answer) << c.input;
  }
}

TEST(ConsoleQuestionTest, TheLinesAreShownConverted) {
  Console console("1\n");
  console.ui.Ask({Sjis("上書きします"), "", Sjis("よろしいですか？")});
  // The prefix stands before the first line of the question and not before those that follow.
  EXPECT_NE(console.err.str().find("qorvex: 上書きします\n\nよろしいですか？\n"),
            std::string::npos);
  EXPECT_NE(console.err.str().find("キャンセル: 2/n"), std::string::npos);
}

TEST(ConsoleQuestionTest, YesAnswersOkWithoutReadingAndSaysSo) {
  // The waiting "2" would mean Cancel if it were read, so an OK proves that it was not; the
  // getline below must then still find it.
  Console console("2\n", {.answerYes = true});
  EXPECT_EQ(console.ui.Ask({"q"}), Answer::kOk);
  EXPECT_NE(console.err.str().find("OK (--yes)"), std::string::npos);
  std::string rest;
  EXPECT_TRUE(std::getline(console.in, rest) && rest == "2") << "input was read";
}

// A line is written when the progress text changes, with the project noted before it. Noting a
// project or a module writes nothing by itself, so a pipe does not fill with one line for each
// module.
TEST(ConsoleProgressTest, OneLinePerProjectAndPassWhenNotATerminal) {
  Console console("");
  console.log.NoteProject("A.MAK", 1);
  console.log.SetProgressText(Sjis("実行中"));
  console.log.NoteModule("FORM1.FRM", 0);
  console.log.SetProgressText(Sjis("実行２"));
  EXPECT_EQ(console.err.str(), "実行中 A.MAK\n実行２ A.MAK\n");
}

// Cursor controls need both a terminal and a TERM that says what it is; unset, empty and "dumb"
// fall back to a line per pass.
TEST(ConsoleProgressTest, OnlyATerminalOfAKnownKindOtherThanDumbRedraws) {
  struct Case {
    bool terminal;
    const char* term;
    bool redraws;
  } cases[] = {
      {true, "xterm-256color", true}, {true, "linux", true}, {true, "dumb", false},
      {true, nullptr, false},         {true, "", false},     {false, "xterm", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RedrawsStatusLine(c.terminal, c.term), c.redraws)
        << c.terminal << " " << (c.term ? c.term : "(unset)");
  }
}

TEST(ConsoleProgressTest, OnATerminalOneStatusLineIsRedrawn) {
  Console console("", {.isTerminal = true});
  // Nothing is drawn until the progress text is set. The module's index counts from 0, so 1 of 3
  // is shown as [2/3].
  console.log.NoteProject("A.MAK", 3);
  console.log.SetProgressText(Sjis("実行中"));
  console.log.NoteModule("FORM1.FRM", 1);
  console.ui.Report({"done"});
  // The report first ends the status line with a line break, otherwise it would be written onto
  // the same row.
  EXPECT_EQ(console.err.str(),
            "\r\x1b[K実行中 A.MAK\r\x1b[K実行中 A.MAK  [2/3] FORM1.FRM\nqorvex: done\n");
}

struct WidthCase {
  const char* name;
  int columns;                 // the terminal's width
  // Without it the status shows just the module's own number, [2] in place of [2/3].
  std::optional<int> modules;  // how many the project names, when told
  std::string module;          // CP932
  std::string shown;           // the last status drawn, on a UTF-8 terminal
};

class StatusWidthTest : public testing::TestWithParam<WidthCase> {};

// The status line is cut, in whole characters, to one column less than the
// terminal has: a longer one would wrap, and each redraw would leave a row.
TEST_P(StatusWidthTest, FitsTheTerminalInWholeCharacters) {
  const WidthCase& c = GetParam();
  std::ostringstream err;
  // Counts the calls of the columns callback. A width read once at the start would be wrong after
  // the window is resized.
  int asked = 0;
  ConsoleLog log(err, TerminalText("UTF-8"), Japanese(),
                 {.status = StatusLine::kRedrawn, .columns = [&] {
                    ++asked;
                    return c.columns;
                  }});
  EXPECT_TRUE(log.ShowsModuleCount());
  log.NoteProject("A.MAK", c.modules);
  log.SetProgressText(Sjis("実行中"));
  log.NoteModule(c.module, 1);
  const std::string drawn = err.str();
  // The last "return, erase the line" begins the latest drawing; 4 is the length of that sequence
  // in bytes, and what follows it is the text on show.
  EXPECT_EQ(drawn.substr(drawn.rfind("\r\x1b[K") + 4), c.shown);
  // Two drawings: one for the progress text, one for the module.
  EXPECT_EQ(asked, 2) << "the width is asked at each redraw";
}

// The bound is counted in columns and a character that would cross it is dropped whole. At 24
// columns 23 may be used: the first 20 are taken, Ａ fills 21 and 22, and Ｂ would need 23 and 24.
// At 22 columns one is left, too few for the two of "^[". At 6 columns 5 may be used, so 実行 takes
// 4 and 中 is left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusWidthTest,
    testing::Values(
        WidthCase{"Fits", 80, 3, "FORM1.FRM", "実行中 A.MAK  [2/3] FORM1.FRM"},
        WidthCase{"AsciiCutAtTheLastColumnButOne", 20, 3, "FORM1.FRM", "実行中 A.MAK  [2/3]"},
        // "実行中 A.MAK  [2/3] " fills 20 columns; ＡＢ takes 21 to 24.
        WidthCase{"DoubleByteEndingAtTheBorder", 25, 3, Sjis("ＡＢ.BAS"),
                  "実行中 A.MAK  [2/3] ＡＢ"},
        WidthCase{"DoubleByteAcrossTheBorderIsLeftOut", 24, 3, Sjis("ＡＢ.BAS"),
                  "実行中 A.MAK  [2/3] Ａ"},
        WidthCase{"ACaretTakesTwoColumns", 22, 3, "\x1b[2J", "実行中 A.MAK  [2/3] "},
        WidthCase{"NarrowTerminal", 6, 3, "FORM1.FRM", "実行"},
        WidthCase{"OneColumn", 1, 3, "FORM1.FRM", ""},
        WidthCase{"NoCountTold", 80, std::nullopt, "FORM1.FRM", "実行中 A.MAK  [2] FORM1.FRM"}),
    [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

// A terminal width of 0 stands for one that is not known; then the variable counts, if all of it
// is a number above 0 that fits. "60x" is not read as 60, and a number too large falls back to 80
// as well.
TEST(StatusWidthTest, TheTerminalsWidthElseColumnsElse80) {
  struct Case {
    int terminal;
    const char* variable;
    int columns;
  } cases[] = {
      {60, "100", 60}, {0, "100", 100}, {0, nullptr, 80}, {0, "", 80},
      {0, "0", 80},    {0, "-5", 80},   {0, "60x", 80},   {0, "9999999999999", 80},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StatusColumns(c.terminal, c.variable), c.columns)
        << c.terminal << " " << (c.variable ? c.variable : "(unset)");
  }
}

// A pipe's line per pass is a log line: whole, however narrow the terminal.
TEST(StatusWidthTest, APipesLinesAreNeverCut) {
  std::ostringstream err;
  // The callback offers 5 columns, so a cut would show at once in the long name below.
  ConsoleLog log(err, TerminalText("UTF-8"), Japanese(),
                 {.status = StatusLine::kLinePerPass, .columns = [] { return 5; }});
  // With a line per pass no module is shown, so the caller can learn here that a count is not
  // needed.
  EXPECT_FALSE(log.ShowsModuleCount());
  log.NoteProject("LONGNAME.MAK", std::nullopt);
  log.SetProgressText(Sjis("実行中"));
  EXPECT_EQ(err.str(), "実行中 LONGNAME.MAK\n");
}

struct StreamCase {
  const char* name;
  ConsoleOptions options;
  std::string want;  // all of stderr
};

class ConsoleStreamTest : public testing::TestWithParam<StreamCase> {};

// A project with one question, its closing line and a notice: what each
// combination of --yes, --quiet and a terminal leaves on stderr.
TEST_P(ConsoleStreamTest, QuietKeepsOnlyWhatIsAskedAndReported) {
  const StreamCase& c = GetParam();
  // The "1" answers the question where it is read; with --yes it stays unread and the answer is OK
  // all the same.
  Console console("1\n", c.options);
  console.log.NoteProject("A.MAK", 1);
  console.log.SetProgressText(Sjis("実行中"));
  console.log.NoteModule("FORM1.FRM", 0);
  EXPECT_EQ(console.ui.Ask({"q"}), Answer::kOk);
  console.log.NoteListingWritten(
      Sjis("抽出ファイル(A.TXT)を書き込みました: モジュール 1 個、合計 9 行"));
  console.ui.Report({"r"});
  // The whole stream is compared, so text that quiet should have held back fails the case too.
  EXPECT_EQ(console.err.str(), c.want);
}

// Ends without a line break, since the user types behind it. The typed line is not echoed into the
// stream, so the next output follows the prompt directly in the expected texts.
const std::string kPrompt = "[OK: Enter/1/y  キャンセル: 2/n] ";
const std::string kClosing = "抽出ファイル(A.TXT)を書き込みました: モジュール 1 個、合計 9 行\n";

// Quiet drops the progress and the closing line, on a terminal too, but keeps questions and
// reports. With --yes the answer has a line of its own, while quiet and --yes together put it
// behind the question.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleStreamTest,
    testing::Values(
        StreamCase{"Pipe", {}, "実行中 A.MAK\nqorvex: q\n" + kPrompt + kClosing + "qorvex: r\n"},
        StreamCase{"PipeYes",
                   {.answerYes = true},
                   "実行中 A.MAK\nqorvex: q\n→ OK (--yes)\n" + kClosing + "qorvex: r\n"},
        StreamCase{"Terminal",
                   {.isTerminal = true},
                   "\r\x1b[K実行中 A.MAK\r\x1b[K実行中 A.MAK  [1/1] FORM1.FRM\nqorvex: q\n" +
                       kPrompt + kClosing + "qorvex: r\n"},
        StreamCase{"QuietStillAsks", {.quiet = true}, "qorvex: q\n" + kPrompt + "qorvex: r\n"},
        StreamCase{"QuietOnATerminal",
                   {.quiet = true, .isTerminal = true},
                   "qorvex: q\n" + kPrompt + "qorvex: r\n"},
        StreamCase{"QuietYesKeepsTheAnswerInALineAndTheNotice",
                   {.answerYes = true, .quiet = true},
                   "qorvex: q → OK (--yes)\nqorvex: r\n"}),
    [](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

struct ControlCase {
  const char* name;
  // A std::string built with its length where needed, because one case holds a NUL that would end
  // a C string.
  std::string text;   // CP932, as in a module's name
  std::string shown;  // on a UTF-8 terminal
};

class TerminalControlTest : public testing::TestWithParam<ControlCase> {};

// What remains of stderr once the console's own controls (line ends and the
// status line's "return, erase the line") are taken out.
std::string ForeignControls(std::string err) {
  // These four bytes are the log's own way to redraw and would otherwise be counted as a name's
  // controls.
  for (std::size_t at; (at = err.find("\r\x1b[K")) != std::string::npos;) err.erase(at, 4);
  std::string controls;
  for (char c : err) {
    // The cast matters where char is signed: the bytes of Japanese text would be negative there
    // and pass for controls. Line feeds are left out since the console writes its own; one that
    // came from a name is caught by the exact texts in the test below.
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) controls += c;
  }
  return controls;
}

// Everywhere a name reaches the terminal: a question, a notice, the status
// line, the closing line and the messages main prints at the end.
TEST_P(TerminalControlTest, NamesAreShownWithTheirControlsEscaped) {
  const ControlCase& c = GetParam();
  Console console("1\n", {.isTerminal = true});
  // The same text serves as project, module, question, closing line and notice, so one case goes
  // through every call below.
  console.log.NoteProject(c.text, 1);
  console.log.SetProgressText(Sjis("実行中"));
  console.log.NoteModule(c.text, 0);
  console.ui.Ask({Sjis("モジュール（") + c.text + ")", "", "q"});
  console.log.NoteListingWritten(c.text);
  console.ui.Report({c.text});
  const std::string err = console.err.str();
  EXPECT_EQ(ForeignControls(err), "");
  EXPECT_NE(err.find("実行中 " + c.shown + "  [1/1] " + c.shown), std::string::npos) << err;
  EXPECT_NE(err.find("qorvex: モジュール（" + c.shown + ")\n\nq\n"), std::string::npos) << err;
  // The prompt, closing line and report are matched as one run, so a raw line break from the name
  // would part them.
  EXPECT_NE(err.find(kPrompt + c.shown + "\nqorvex: " + c.shown + "\n"), std::string::npos) << err;
  EXPECT_EQ(TerminalText("UTF-8")(c.text), c.shown);
}

// A control is shown as a caret and the character 0x40 away: 0x1b becomes "^[", 0x0d "^M", and
// 0x7f "^?". A lead byte must not swallow the control behind it, so 0x81 0x1b gives "?" and then
// "^[". Bytes that form no CP932 character become one "?" each.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalControlTest,
    testing::Values(ControlCase{"Escape", "A\x1b]0;owned\x07\x1b[2J.BAS", "A^[]0;owned^G^[[2J.BAS"},
                    ControlCase{"CarriageReturn", "A\rB.BAS", "A^MB.BAS"},
                    ControlCase{"LineFeed", "A\nB.BAS", "A^JB.BAS"},
                    ControlCase{"Tab", "A\tB.BAS", "A^IB.BAS"},
                    ControlCase{"Nul", std::string("A\0B.BAS", 7), "A^@B.BAS"},
                    ControlCase{"Delete", "A\x7f.BAS", "A^?.BAS"},
                    ControlCase{"LeadByteBeforeEscape", "\x81\x1b[31m.BAS", "?^[[31m.BAS"},
                    ControlCase{"BytesThatAreNotCp932", "\xa0\x80\xfd.BAS", "???.BAS"},
                    ControlCase{"JapaneseAsItIs", Sjis("表示.BAS"), "表示.BAS"}),
    [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });
#ifndef _WIN32  // carried bytes are POSIX's; Windows gives such a name by its short name
// Here four bytes together stand for a single "?". The prefix differs from "Cases" because gtest
// wants a name of its own for each instantiation of a suite.
INSTANTIATE_TEST_SUITE_P(
    PosixNames, TerminalControlTest,
    testing::Values(ControlCase{"CarriedBytesOfAName", "caf\xfe\xa3\xfd\xa9.BAS", "caf?.BAS"}),
    [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });
#endif

// This is the name glibc gives the character set of the plain C locale. Taken at its word it would
// leave no Japanese at all, so the text is expected in UTF-8.
TEST(TerminalTextTest, APlainCLocaleStillShowsJapanese) {
  EXPECT_EQ(TerminalText("ANSI_X3.4-1968")(Sjis("実行中")), "実行中");
#ifndef _WIN32  // a Windows console takes UTF-16, so Windows knows no other terminal encoding
  // Two bytes for each of the three characters, which shows that the text really was converted and
  // not passed on as UTF-8 or CP932.
  EXPECT_EQ(TerminalText("EUC-JP")(Sjis("実行中")), "\xbc\xc2\xb9\xd4\xc3\xe6");
#endif
}

}  // namespace
}  // namespace qorvex
