#include "console/console_ui.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fakes/case_names.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

using test::PrintTo;

struct Console {
  explicit Console(const std::string& input, ConsoleOptions options = {})
      : in(input), ui(in, err, TerminalText("UTF-8"), options) {}
  std::istringstream in;
  std::ostringstream err;
  ConsoleUserInterface ui;
};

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
    EXPECT_EQ(console.ui.Ask("q"), c.answer) << c.input;
  }
}

TEST(ConsoleQuestionTest, TheTextIsShownConvertedWithLineBreaksForCr) {
  Console console("1\n");
  console.ui.Ask(Sjis("上書きします\r\rよろしいですか？"));
  EXPECT_NE(console.err.str().find("上書きします\n\nよろしいですか？\n"), std::string::npos);
  EXPECT_NE(console.err.str().find("キャンセル: 2/n"), std::string::npos);
}

TEST(ConsoleQuestionTest, YesAnswersOkWithoutReadingAndSaysSo) {
  Console console("2\n", {.answerYes = true});
  EXPECT_EQ(console.ui.Ask("q"), Answer::kOk);
  EXPECT_NE(console.err.str().find("OK (--yes)"), std::string::npos);
  std::string rest;
  EXPECT_TRUE(std::getline(console.in, rest) && rest == "2") << "input was read";
}

TEST(ConsoleProgressTest, OneLinePerProjectAndPassWhenNotATerminal) {
  Console console("");
  console.ui.NoteProject("A.MAK");
  console.ui.SetProgressText(Sjis("実行中"));
  console.ui.NoteModule("FORM1.FRM", 0);
  console.ui.SetProgressText(Sjis("実行２"));
  EXPECT_EQ(console.err.str(), "実行中 A.MAK\n実行２ A.MAK\n");
}

TEST(ConsoleProgressTest, OnATerminalOneStatusLineIsRedrawn) {
  Console console("", {.isTerminal = true});
  console.ui.NoteProject("A.MAK");
  console.ui.SetProgressText(Sjis("実行中"));
  console.ui.NoteModule("FORM1.FRM", 1);
  console.ui.Report("done");
  EXPECT_EQ(console.err.str(),
            "\r\x1b[K実行中 A.MAK\r\x1b[K実行中 A.MAK  [1] FORM1.FRM\nQORVEX: done\n");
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
  Console console("1\n", c.options);
  console.ui.NoteProject("A.MAK");
  console.ui.SetProgressText(Sjis("実行中"));
  console.ui.NoteModule("FORM1.FRM", 0);
  EXPECT_EQ(console.ui.Ask("q"), Answer::kOk);
  console.ui.NoteListingWritten(
      Sjis("抽出ファイル(A.TXT)を書き込みました: モジュール 1 個、合計 9 行"));
  console.ui.Report("r");
  EXPECT_EQ(console.err.str(), c.want);
}

const std::string kPrompt = "[OK: Enter/1/y  キャンセル: 2/n] ";
const std::string kClosing = "抽出ファイル(A.TXT)を書き込みました: モジュール 1 個、合計 9 行\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleStreamTest,
    testing::Values(
        StreamCase{"Pipe", {}, "実行中 A.MAK\nQORVEX: q\n" + kPrompt + kClosing + "QORVEX: r\n"},
        StreamCase{"PipeYes",
                   {.answerYes = true},
                   "実行中 A.MAK\nQORVEX: q\n→ OK (--yes)\n" + kClosing + "QORVEX: r\n"},
        StreamCase{"Terminal",
                   {.isTerminal = true},
                   "\r\x1b[K実行中 A.MAK\r\x1b[K実行中 A.MAK  [0] FORM1.FRM\nQORVEX: q\n" +
                       kPrompt + kClosing + "QORVEX: r\n"},
        StreamCase{"QuietStillAsks", {.quiet = true}, "QORVEX: q\n" + kPrompt + "QORVEX: r\n"},
        StreamCase{"QuietOnATerminal",
                   {.quiet = true, .isTerminal = true},
                   "QORVEX: q\n" + kPrompt + "QORVEX: r\n"},
        StreamCase{"QuietYesKeepsTheNotice", {.answerYes = true, .quiet = true}, "QORVEX: r\n"}),
    [](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST(TerminalTextTest, APlainCLocaleStillShowsJapanese) {
  EXPECT_EQ(TerminalText("ANSI_X3.4-1968")(Sjis("実行中")), "実行中");
  EXPECT_EQ(TerminalText("EUC-JP")(Sjis("実行中")), "\xbc\xc2\xb9\xd4\xc3\xe6");
}

}  // namespace
}  // namespace qorvex
