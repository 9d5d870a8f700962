#include "qt/qt_ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include "qt/form1.h"
#include "qt/form3.h"
#include "qt/qt_look.h"
#include "qt/qt_text.h"
#include "settings/settings_dialog.h"

namespace qorvex {
namespace {

constexpr int kExposeWaitMs = 1000;

QString MessageText(const std::vector<std::string>& lines) {
  QStringList shown;
  for (const std::string& line : lines) shown << FromCp932(line);
  return shown.join(QLatin1Char('\n'));
}

// The program's name reads alike in both languages.
QString ProgramTitle() {
  return FromCp932(Catalogue(Language::kJapanese).Text(MessageId::kProgramTitle));
}

// The labels of the Japanese desktop the program comes from, whatever
// language Qt itself would use.
constexpr char kOkLabel[] = "OK";
constexpr char kCancelLabel[] = "\x83\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b";  // キャンセル

void LabelButtons(QMessageBox& box) {
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setText(FromCp932(kOkLabel));
  if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) {
    cancel->setText(FromCp932(kCancelLabel));
  }
}

}  // namespace

QtUserInterface::QtUserInterface(int& argc, char** argv) {
  if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setWindowIcon(QorvexIcon());
}

QtUserInterface::~QtUserInterface() { form3_.reset(); }

Answer QtUserInterface::Ask(const std::vector<std::string>& lines) {
  QMessageBox box(QMessageBox::Warning, ProgramTitle(), MessageText(lines),
                  QMessageBox::Ok | QMessageBox::Cancel);
  box.setObjectName(QLatin1String("Question"));
  box.setTextFormat(Qt::PlainText);
  box.setWindowIcon(QorvexIcon());
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Cancel);
  LabelButtons(box);
  return box.exec() == QMessageBox::Ok ? Answer::kOk : Answer::kCancel;
}

void QtUserInterface::ShowSettingsDialog(SettingsDialog& dialog) {
  Form1 form(dialog);
  form.exec();
}

void QtUserInterface::ShowProgressWindow(const std::string& text) {
  if (!form3_) form3_ = std::make_unique<Form3>(text);
  form3_->show();
  // The window system maps the window some time after it is shown; the run
  // hands it no control until the first question, so it waits here until the
  // window can be drawn.
  QTimer limit;
  limit.setSingleShot(true);
  limit.start(kExposeWaitMs);
  while (limit.isActive() && !(form3_->windowHandle() && form3_->windowHandle()->isExposed())) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void QtUserInterface::HandlePendingEvents() { QCoreApplication::processEvents(); }

void QtUserInterface::Report(const std::string& text) {
  QMessageBox box(QMessageBox::Warning, ProgramTitle(), FromCp932(text), QMessageBox::Ok);
  box.setObjectName(QLatin1String("Notice"));
  box.setTextFormat(Qt::PlainText);
  box.setWindowIcon(QorvexIcon());
  LabelButtons(box);
  box.exec();
}

void QtProgressLog::NoteDirectory(const std::string& directory) {
  if (Form3* form3 = ui_.progressWindow()) form3->setWindowTitle(FromCp932(directory));
  ForwardingRunLog::NoteDirectory(directory);
}

void QtProgressLog::SetProgressText(const std::string& text) {
  if (Form3* form3 = ui_.progressWindow()) form3->SetText(text);
  ForwardingRunLog::SetProgressText(text);
}

}  // namespace qorvex
