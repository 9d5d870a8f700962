#include "win32ui/win32_ui.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <sstream>
#include <thread>

#include "console/console_log.h"
#include "fakes/test_text.h"
#include "run/answer_yes.h"
#include "win32ui/form3.h"
#include "win32ui/win32_gui_test_support.h"

namespace qorvex {
namespace {

// What a message box showed, read by the helper thread that answers it.
struct SeenBox {
  std::wstring text;
  std::wstring ok, cancel;  // the buttons' labels
  bool hasOk = false;
  bool hasCancel = false;
};

// Waits on its own thread for the program's message box, reads it and
// answers it with `button` (IDOK or IDCANCEL), as the user would.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(int button)
      : thread_([this, button] {
          for (int i = 0; i < 400 && !found_; ++i) {
            if (HWND box = FindWindowW(L"#32770", L"QORVEX")) {
              seen_.text = WindowText(GetDlgItem(box, 0xFFFF));
              seen_.hasOk = GetDlgItem(box, IDOK) != nullptr;
              seen_.hasCancel = GetDlgItem(box, IDCANCEL) != nullptr;
              seen_.ok = WindowText(GetDlgItem(box, IDOK));
              if (seen_.hasCancel) seen_.cancel = WindowText(GetDlgItem(box, IDCANCEL));
              found_ = true;
              PostMessageW(box, WM_COMMAND, button, 0);
              return;
            }
            Sleep(10);
          }
        }) {}
  const SeenBox& Seen() {
    thread_.join();
    return seen_;
  }

 private:
  std::atomic<bool> found_{false};
  SeenBox seen_;
  // Declared last because the thread starts during construction and uses the two members above at
  // once.
  std::thread thread_;
};

// The windows as main wires them: their progress log passes on to the error
// stream's.
class Win32UserInterfaceTest : public ::testing::Test {
 protected:
  std::ostringstream err;
  ConsoleLog log{err,
                 TerminalText("UTF-8"),
                 Japanese(),
                 {.quiet = false, .status = StatusLine::kNone, .closingLines = false}};
  Win32UserInterface ui{Japanese()};
  Win32ProgressLog progress{ui, log};
};

TEST_F(Win32UserInterfaceTest, AQuestionIsAMessageBoxWithOkAndCancel) {
  struct Case {
    int button;
    Answer answer;
  } cases[] = {{IDOK, Answer::kOk}, {IDCANCEL, Answer::kCancel}};
  for (const Case& c : cases) {
    BoxAnswerer answerer(c.button);
    EXPECT_EQ(ui.Ask({Sjis("抽出ファイル(A.TXT)と同名のファイルがあります"), "",
                      Sjis("上書きします、よろしいですか？")}),
              c.answer);
    const SeenBox& seen = answerer.Seen();
    // The parts of the question are joined by line breaks, so the empty second part shows up as a
    // blank line.
    EXPECT_EQ(seen.text,
              L"\u62bd\u51fa\u30d5\u30a1\u30a4\u30eb(A.TXT)\u3068\u540c\u540d\u306e"
              L"\u30d5\u30a1\u30a4\u30eb\u304c\u3042\u308a\u307e\u3059\r\n\r\n"
              L"\u4e0a\u66f8\u304d\u3057\u307e\u3059\u3001\u3088\u308d\u3057\u3044"
              L"\u3067\u3059\u304b\uff1f");
    EXPECT_TRUE(seen.hasOk && seen.hasCancel);
  }
  EXPECT_EQ(err.str(), "");
}

TEST_F(Win32UserInterfaceTest, ANoticeHasOkOnlyAndNoControlCharacter) {
  BoxAnswerer answerer(IDOK);
  ui.Report({"A\rB\x1b.TXT"});
  const SeenBox& seen = answerer.Seen();
  EXPECT_EQ(seen.text, L"A?B?.TXT");
  EXPECT_TRUE(seen.hasOk);
  EXPECT_FALSE(seen.hasCancel);
}

// The catalogue's labels, whatever the UI language Wine runs in: these tests
// run in an English and a Japanese one.
TEST(Win32UserInterfaceButtonsTest, TheButtonsReadAsTheCatalogueLabelsThem) {
  for (const Language language : {Language::kJapanese, Language::kEnglish}) {
    const Catalogue catalogue(language);
    SCOPED_TRACE(catalogue.Text(MessageId::kCancelButton));
    Win32UserInterface ui(catalogue);
    BoxAnswerer question(IDCANCEL);
    EXPECT_EQ(ui.Ask({"A"}), Answer::kCancel);
    const SeenBox& asked = question.Seen();
    EXPECT_EQ(asked.ok, Cp932ToWideShown(catalogue.Text(MessageId::kOkButton)));
    EXPECT_EQ(asked.cancel, Cp932ToWideShown(catalogue.Text(MessageId::kCancelButton)));
    BoxAnswerer notice(IDOK);
    ui.Report({"A"});
    EXPECT_EQ(notice.Seen().ok, Cp932ToWideShown(catalogue.Text(MessageId::kOkButton)));
  }
}

// Started from Explorer, no one reads the error stream: the messages that
// ended the run are a box too, under --yes as well, and print nothing more.
TEST_F(Win32UserInterfaceTest, TheEndOfARunIsABoxWithOkOnlyUnderYesToo) {
  YesUserInterface yes(ui, log);
  for (UserInterface* shows :
       {static_cast<UserInterface*>(&ui), static_cast<UserInterface*>(&yes)}) {
    BoxAnswerer answerer(IDOK);
    shows->ShowEnd({"A.TXT: Is a directory", "A.TXT"});
    const SeenBox& seen = answerer.Seen();
    EXPECT_EQ(seen.text, L"A.TXT: Is a directory\r\nA.TXT");
    EXPECT_TRUE(seen.hasOk);
    EXPECT_FALSE(seen.hasCancel);
  }
  EXPECT_EQ(err.str(), "");
}

TEST(Win32UserInterfaceYesTest, YesAnswersWithoutABoxAndSaysSo) {
  std::ostringstream err;
  ConsoleLog log(err, TerminalText("UTF-8"), Japanese(),
                 {.quiet = false, .status = StatusLine::kNone, .closingLines = false});
  Win32UserInterface ui(Japanese());
  YesUserInterface yes(ui, log);
  EXPECT_EQ(yes.Ask({"A", "B"}), Answer::kOk);
  EXPECT_EQ(err.str(), "qorvex: A\nB\n→ OK (--yes)\n");
}

TEST_F(Win32UserInterfaceTest, TheProgressWindowLiesInTheTopLeftCornerAndRedrawsAtOnce) {
  ui.ShowProgressWindow(Sjis("実行中"));
  Form3* form3 = ui.progressWindow();
  ASSERT_NE(form3, nullptr);
  RECT outer, client;
  GetWindowRect(form3->window(), &outer);
  GetClientRect(form3->window(), &client);
  EXPECT_EQ(outer.left, 0);
  EXPECT_EQ(outer.top, 0);
  EXPECT_EQ(client.right, 54);
  EXPECT_EQ(client.bottom, 15);
  EXPECT_EQ(WindowText(form3->window()), L"Form3");
  EXPECT_EQ(WindowText(form3->label1()), L"\u5b9f\u884c\u4e2d");
  const RECT label = RectInParent(form3->label1());
  EXPECT_EQ(label.right - label.left, 57);
  EXPECT_EQ(label.bottom - label.top, 21);

  progress.SetProgressText(Sjis("実行２"));
  EXPECT_EQ(WindowText(form3->label1()), L"\u5b9f\u884c\uff12");
  // Drawn already: nothing waits for the event loop.
  EXPECT_FALSE(GetUpdateRect(form3->label1(), nullptr, FALSE));

  // Its close command is ignored.
  PostMessageW(form3->window(), WM_CLOSE, 0, 0);
  ui.HandlePendingEvents();
  EXPECT_TRUE(IsWindowVisible(form3->window()));

  // Over several directories its title names the one that runs.
  progress.NoteDirectory(Sjis("受注/orders"));
  EXPECT_EQ(WindowText(form3->window()), L"\u53d7\u6ce8/orders");
}

TEST(WindowsCanOpenTest, WithADisplayWindowsOpen) { EXPECT_TRUE(WindowsCanOpen()); }

}  // namespace
}  // namespace qorvex
