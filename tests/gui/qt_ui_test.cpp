/*
 * Runs the Qt user interface with real message boxes and windows and checks what they show, what
 * they answer and what reaches the error stream. A call that opens a modal box returns only once
 * the box is closed, so a test first arms WhenModal() with an action that copies what it needs and
 * closes the box, then makes the call and compares the copies. With answerYes set, the calls go
 * through YesUserInterface and its text is read from err_. init() empties err_ before each test,
 * and cleanup() requires that no window is left.
 */
#include "qt/qt_ui.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <sstream>

#include "console/console_log.h"
#include "fakes/settings_world.h"
#include "fakes/test_text.h"
#include "gui_test_support.h"
#include "qt/form3.h"
#include "run/answer_yes.h"
#include "settings/settings_dialog.h"

// Lets Answer be a column of test data for addColumn and QFETCH. The macro has to stand outside
// any namespace and before the first use of the type in them.
Q_DECLARE_METATYPE(qorvex::Answer)

namespace qorvex {

class QtUserInterfaceTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void questionIsOkCancelWithExclamation();
  void questionAnswers_data();
  void questionAnswers();
  void yesAnswersOkWithoutABox();
  void reportHasOkOnly();
  void yesReportsOnTheErrorStream();
  void quietYesPrintsTheAnswerInALineAndTheNotice();
  void theEndOfARunIsABoxClosedByOk_data();
  void theEndOfARunIsABoxClosedByOk();
  void settingsDialogIsModalAndEnterClosesIt();
  void progressWindowTopLeftWithItsTexts();

 private:
  // The windows as main wires them: their progress log passes on to the
  // error stream's, and --yes stands in front of them.
  struct Windows {
    // Members are built in the order of their declarations below, not of this list: qt, log,
    // progress, yes, ui. Each is given only members built before it, so moving a field could hand
    // a constructor an object that does not exist yet. Destruction runs the other way, with qt
    // last.
    Windows(int& argc, char** argv, bool answerYes, bool quiet, std::ostream& err)
        : qt(argc, argv, Japanese()),
          log(err, TerminalText("UTF-8"), Japanese(),
              {.quiet = quiet, .status = StatusLine::kNone, .closingLines = false}),
          progress(qt, log),
          yes(qt, progress),
          ui(answerYes ? static_cast<UserInterface&>(yes) : qt) {}
    QtUserInterface qt;
    ConsoleLog log;
    QtProgressLog progress;
    YesUserInterface yes;
    // The interface the tests call: `yes` with answerYes set, otherwise `qt`. The cast gives both
    // branches of the conditional the same type, so the reference binds to the member itself.
    UserInterface& ui;
  };

  // The caller's pointer destroys the windows when the test function returns, which is before
  // cleanup() looks for leftovers. err_ belongs to the test object and outlives them.
  std::unique_ptr<Windows> MakeUi(bool answerYes, bool quiet = false) {
    return std::make_unique<Windows>(argc_, argv_, answerYes, quiet, err_);
  }

  int argc_ = 0;
  char** argv_ = nullptr;
  std::ostringstream err_;
};

// M1 as the run asks it.
std::vector<std::string> M1() {
  // The empty middle line becomes a blank line in the box, as the lines are joined with line
  // feeds. The one-line form of quiet --yes leaves it out.
  return {Sjis("抽出ファイル(A.TXT)と同名のファイルがあります"), "",
          Sjis("上書きします、よろしいですか？")};
}

// One test object serves all the tests, so without this the text of one would still be in err_ for
// the next.
void QtUserInterfaceTest::init() { err_.str(""); }

void QtUserInterfaceTest::cleanup() {
  QVERIFY2(LeftOverWindows().isEmpty(), "a window outlived its test");
}

void QtUserInterfaceTest::questionIsOkCancelWithExclamation() {
  auto w = MakeUi(false);
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QAbstractButton* defaultButton = nullptr;
  QAbstractButton* okButton = nullptr;
  QString okLabel, cancelLabel;
  // The timer must be held in a variable until Ask() returns: dropping it ends the watch, and
  // nothing would then press a button.
  auto watch = WhenModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    okLabel = box->button(QMessageBox::Ok)->text();
    cancelLabel = box->button(QMessageBox::Cancel)->text();
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    defaultButton = box->defaultButton();
    okButton = box->button(QMessageBox::Ok);
    // Clicked last, because it ends the box and lets Ask() return; everything the test compares
    // has been copied by then.
    box->button(QMessageBox::Cancel)->click();
  });
  QCOMPARE(w->ui.Ask(M1()), Answer::kCancel);
  QCOMPARE(title, U("QORVEX"));
  QCOMPARE(text,
           U("抽出ファイル(A.TXT)と同名のファイルがあります\n\n上書きします、よろしいですか？"));
  QCOMPARE(icon, QMessageBox::Warning);
  QCOMPARE(buttons, QMessageBox::Ok | QMessageBox::Cancel);
  // Only the two addresses are compared. The box that owned the buttons may be gone by now, so
  // they are not to be dereferenced.
  QVERIFY(defaultButton && defaultButton == okButton);
  QCOMPARE(okLabel, U("OK"));
  QCOMPARE(cancelLabel, U("キャンセル"));
  QVERIFY(err_.str().empty());
}

void QtUserInterfaceTest::questionAnswers_data() {
  QTest::addColumn<int>("key");  // 0: a click on the Cancel button
  QTest::addColumn<Answer>("answer");
  // The keys go to the box and not to a button, so Enter has to find the default button and Escape
  // the cancelling one.
  QTest::newRow("Enter takes the default OK") << int(Qt::Key_Return) << Answer::kOk;
  QTest::newRow("Escape is Cancel") << int(Qt::Key_Escape) << Answer::kCancel;
  QTest::newRow("Cancel clicked") << 0 << Answer::kCancel;
}

void QtUserInterfaceTest::questionAnswers() {
  QFETCH(int, key);
  QFETCH(Answer, answer);
  auto w = MakeUi(false);
  auto watch = WhenModal([key](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    if (key == 0) {
      QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    } else {
      QTest::keyClick(box, Qt::Key(key));
    }
  });
  QCOMPARE(w->ui.Ask(M1()), answer);
}

void QtUserInterfaceTest::yesAnswersOkWithoutABox() {
  auto w = MakeUi(true);
  bool shown = false;
  // Should a box appear after all, closing it lets Ask() return, and the test then fails on
  // `shown` instead of waiting for a user.
  auto watch = WhenModal([&](QWidget* modal) {
    shown = true;
    modal->close();
  });
  QCOMPARE(w->ui.Ask(M1()), Answer::kOk);
  QVERIFY(!shown);
  // Without quiet the question keeps its line breaks, only its first line has the program's
  // prefix, and the answer follows on a line of its own.
  QCOMPARE(
      QString::fromStdString(err_.str()),
      U("qorvex: 抽出ファイル(A.TXT)と同名のファイルがあります\n\n上書きします、よろしいですか？\n"
        "→ OK (--yes)\n"));
}

void QtUserInterfaceTest::reportHasOkOnly() {
  auto w = MakeUi(false);
  QMessageBox::StandardButtons buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString text, okLabel;
  auto watch = WhenModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    buttons = box->standardButtons();
    icon = box->icon();
    text = box->text();
    okLabel = box->button(QMessageBox::Ok)->text();
    box->button(QMessageBox::Ok)->click();
  });
  w->ui.Report({Sjis("表示プログラム(viewer)を起動できません")});
  // Wrapped as a set of flags because QCOMPARE wants both sides to have the same type.
  QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(icon, QMessageBox::Warning);
  QCOMPARE(text, U("表示プログラム(viewer)を起動できません"));
  QCOMPARE(okLabel, U("OK"));
}

void QtUserInterfaceTest::yesReportsOnTheErrorStream() {
  auto w = MakeUi(true);
  w->ui.Report({Sjis("表示プログラム(viewer)を起動できません")});
  QCOMPARE(QString::fromStdString(err_.str()),
           U("qorvex: 表示プログラム(viewer)を起動できません\n"));
}

void QtUserInterfaceTest::quietYesPrintsTheAnswerInALineAndTheNotice() {
  // The second argument turns on quiet, which shortens the question to one line but does not
  // silence the report that follows.
  auto w = MakeUi(true, true);
  bool shown = false;
  auto watch = WhenModal([&](QWidget* modal) {
    shown = true;
    modal->close();
  });
  QCOMPARE(w->ui.Ask(M1()), Answer::kOk);
  w->ui.Report({Sjis("表示プログラム(viewer)を起動できません")});
  QVERIFY(!shown);
  QCOMPARE(
      QString::fromStdString(err_.str()),
      U("qorvex: 抽出ファイル(A.TXT)と同名のファイルがあります 上書きします、よろしいですか？ → "
        "OK (--yes)\n"
        "qorvex: 表示プログラム(viewer)を起動できません\n"));
}

void QtUserInterfaceTest::theEndOfARunIsABoxClosedByOk_data() {
  QTest::addColumn<bool>("answerYes");
  QTest::newRow("asked") << false;
  QTest::newRow("--yes, which asks nothing but must not hide it") << true;
}

// Started from a desktop, no one reads the error stream: the messages that
// ended the run are a box too, which OK closes; the error stream gets them
// from the run, not a second time from the windows.
void QtUserInterfaceTest::theEndOfARunIsABoxClosedByOk() {
  QFETCH(bool, answerYes);
  auto w = MakeUi(answerYes);
  QString title, text;
  QMessageBox::StandardButtons buttons;
  bool closed = false;
  auto watch = WhenModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    title = box->windowTitle();
    text = box->text();
    buttons = box->standardButtons();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    // Shows that a box really came up and was handled; with no box, ShowEnd() would return with
    // this still false.
    closed = true;
  });
  w->ui.ShowEnd({Sjis("ファイル(A.TXT)を作成できません: Is a directory"),
                 Sjis("ファイル(A.TXT)は元のままです。")});
  QVERIFY(closed);
  QCOMPARE(title, U("QORVEX"));
  QCOMPARE(text,
           U("ファイル(A.TXT)を作成できません: Is a directory\nファイル(A.TXT)は元のままです。"));
  QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QVERIFY(err_.str().empty());
}

void QtUserInterfaceTest::settingsDialogIsModalAndEnterClosesIt() {
  auto w = MakeUi(true);  // --yes is for questions; the dialog is still shown
  SettingsWorld world;
  world.Start();
  SettingsDialog dialog(world.file, world.catalogue);
  QString title;
  bool buttonHadFocus = false;
  auto watch = WhenModal([&](QWidget* modal) {
    title = modal->windowTitle();
    auto* command1 = modal->findChild<QPushButton*>("Command1");
    if (!command1) return;
    // Focus can arrive later than exposure, so this handles events until the button has it or the
    // wait times out. The watch is already stopped, so those events cannot start this action a
    // second time.
    buttonHadFocus = QTest::qWaitFor([&] { return command1->hasFocus(); });
    QTest::keyClick(command1, Qt::Key_Return);
  });
  w->ui.ShowSettingsDialog(dialog);
  QCOMPARE(title, U("QORVEX"));
  QVERIFY(buttonHadFocus);
  // Opening the dialog and closing it with Enter, with no value changed, creates no settings file.
  QVERIFY(!world.HasSettingsFile());
}

void QtUserInterfaceTest::progressWindowTopLeftWithItsTexts() {
  auto w = MakeUi(false);
  // There is no progress window until one is asked for; the pointer is null before that.
  QVERIFY(!w->qt.progressWindow());
  // This window is not modal, so the call returns by itself and needs no WhenModal(). The window
  // must already be exposed on return, as the checks below run no event loop first.
  w->ui.ShowProgressWindow(Sjis("実行中"));
  Form3* form3 = w->qt.progressWindow();
  QVERIFY(form3);
  QVERIFY(form3->isVisible());
  QVERIFY(form3->windowHandle()->isExposed());
  QCOMPARE(form3->frameGeometry().topLeft(), QPoint(0, 0));
  auto* label1 = form3->findChild<QLabel*>("Label1");
  QCOMPARE(label1->text(), U("実行中"));
  // Goes through the progress log, as a run's own messages do, and must reach the same label.
  w->progress.SetProgressText(Sjis("実行２"));
  QCOMPARE(label1->text(), U("実行２"));
  w->ui.HandlePendingEvents();
  QVERIFY(form3->isVisible());
  // Over several directories its title names the one that runs.
  QCOMPARE(form3->windowTitle(), QLatin1String("Form3"));
  w->progress.NoteDirectory(Sjis("受注/orders"));
  QCOMPARE(form3->windowTitle(), U("受注/orders"));
}

}  // namespace qorvex

QTEST_MAIN(qorvex::QtUserInterfaceTest)
#include "qt_ui_test.moc"
