#include "console/console_ui.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fakes/test_text.h"

namespace qorvex {
namespace {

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

TEST(TerminalTextTest, APlainCLocaleStillShowsJapanese) {
  EXPECT_EQ(TerminalText("ANSI_X3.4-1968")(Sjis("実行中")), "実行中");
  EXPECT_EQ(TerminalText("EUC-JP")(Sjis("実行中")), "\xbc\xc2\xb9\xd4\xc3\xe6");
}

}  // namespace
}  // namespace qorvex
