/*
 * Carries the program's questions, notices and progress to Qt windows, turning CP932 texts into
 * Qt's strings on the way. Questions, notices and the settings dialog are modal: each runs its own
 * event loop and returns once the user has closed it. The progress window stays open between calls
 * and is redrawn or given events only when the run asks for it. The progress log writes into that
 * same window and then passes each entry on to the log beneath it.
 */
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

// The buttons as the catalogue labels them, whatever language Qt itself
// would use: the Japanese desktop's in Japanese.
void LabelButtons(QMessageBox& box, const Catalogue& catalogue) {
  // A box without the button yields null here, as Report's does for Cancel.
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
    ok->setText(FromCp932(catalogue.Text(MessageId::kOkButton)));
  }
  if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) {
    cancel->setText(FromCp932(catalogue.Text(MessageId::kCancelButton)));
  }
}

}  // namespace

QtUserInterface::QtUserInterface(int& argc, char** argv, const Catalogue& catalogue)
    : catalogue_(catalogue) {
  // With an application object already running, app_ stays null and that object is left to its
  // owner.
  if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setWindowIcon(QorvexIcon());
}

// A widget must not outlive the application object, so the window goes before app_.
QtUserInterface::~QtUserInterface() { form3_.reset(); }

Answer QtUserInterface::Ask(const std::vector<std::string>& lines) {
  QMessageBox box(QMessageBox::Warning, FromCp932(catalogue_.Text(MessageId::kProgramTitle)),
                  MessageText(lines), QMessageBox::Ok | QMessageBox::Cancel);
  box.setObjectName(QLatin1String("Question"));
  box.setTextFormat(Qt::PlainText);
  box.setWindowIcon(QorvexIcon());
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Cancel);
  LabelButtons(box, catalogue_);
  return box.exec() == QMessageBox::Ok ? Answer::kOk : Answer::kCancel;
}

void QtUserInterface::ShowSettingsDialog(SettingsDialog& dialog) {
  Form1 form(dialog);
  form.exec();
}

void QtUserInterface::ShowProgressWindow(const std::string& text) {
  // A later call shows the existing window again and leaves its label as it is; `text` counts only
  // at the first.
  if (!form3_) {
    form3_ = std::make_unique<Form3>(text, catalogue_.Text(MessageId::kProgressTitle));
  }
  form3_->show();
  // The window system maps the window some time after it is shown; the run
  // hands it no control until the first question, so it waits here until the
  // window can be drawn.
  QTimer limit;
  limit.setSingleShot(true);
  limit.start(kExposeWaitMs);
  // The timer's own event also wakes WaitForMoreEvents, so the loop ends after kExposeWaitMs even
  // if the window never gets exposed. windowHandle() is null until the native window exists.
  while (limit.isActive() && !(form3_->windowHandle() && form3_->windowHandle()->isExposed())) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void QtUserInterface::HandlePendingEvents() { QCoreApplication::processEvents(); }

void QtUserInterface::Report(const std::vector<std::string>& lines) {
  QMessageBox box(QMessageBox::Warning, FromCp932(catalogue_.Text(MessageId::kProgramTitle)),
                  MessageText(lines), QMessageBox::Ok);
  box.setObjectName(QLatin1String("Notice"));
  box.setTextFormat(Qt::PlainText);
  box.setWindowIcon(QorvexIcon());
  LabelButtons(box, catalogue_);
  box.exec();
}

void QtProgressLog::NoteDirectory(const std::string& directory) {
  // Before ShowProgressWindow there is no window to title, but the log still gets the directory.
  if (Form3* form3 = ui_.progressWindow()) form3->setWindowTitle(FromCp932(directory));
  ForwardingRunLog::NoteDirectory(directory);
}

void QtProgressLog::SetProgressText(const std::string& text) {
  if (Form3* form3 = ui_.progressWindow()) form3->SetText(text);
  ForwardingRunLog::SetProgressText(text);
}

}  // namespace qorvex
