// Shows the settings dialog (as on a first run), the progress window and the
// question about a foreign file under a listing's name on a real display, and
// saves what the X server shows of each as PNG files:
//   qorvex_screenshots DIR  ->  DIR/settings-dialog.png, DIR/progress-window.png,
//                               DIR/question.png
// in the language the locale variables choose, as the program's own: in
// English the names end in -en (settings-dialog-en.png).
// tools/screenshots.sh runs it under Xvfb. The settings live in memory, so
// nothing is written but the pictures. It fails when the progress window's
// text is missing or reaches the window's last visible row.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>

#include "fakes/settings_world.h"
#include "posix/message_language.h"
#include "qt/form1.h"
#include "qt/form3.h"
#include "qt/qt_look.h"
#include "qt/qt_ui.h"
#include "settings/settings_dialog.h"

namespace {

// Handles events until `done` holds, for five seconds at most.
bool WaitFor(const std::function<bool()>& done) {
  QDeadlineTimer deadline(5000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Saves a window that is on its way to the screen.
bool Grab(QWidget& window, const QString& file) {
  if (!WaitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); })) {
    std::fprintf(stderr, "screenshots: %s was never shown\n", qPrintable(file));
    return false;
  }
  // Let the activation and the last paint arrive.
  WaitFor([&] { return window.isActiveWindow(); });
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  const QPixmap shot = window.screen()->grabWindow(window.winId());
  if (shot.isNull() || !shot.save(file, "PNG")) {
    std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(file));
    return false;
  }
  std::printf("%s (%dx%d)\n", qPrintable(file), shot.width(), shot.height());
  return true;
}

bool Save(QWidget& window, const QString& file) {
  window.show();
  window.activateWindow();
  const bool saved = Grab(window, file);
  window.hide();
  return saved;
}

// The bar for the progress window's picture: its text is drawn, and none of
// it lies in the last row the window shows, where a glyph would look cut.
// Row 0 and column 0 are the label's frame lines.
bool ProgressTextFits(const QString& file) {
  const QImage client(file);
  int text = 0, lastRow = 0;
  for (int y = 1; y < client.height(); ++y) {
    for (int x = 1; x < client.width(); ++x) {
      if (client.pixelColor(x, y) == qorvex::LightGray()) continue;
      ++text;
      if (y == client.height() - 1) ++lastRow;
    }
  }
  std::printf("%s: %d text pixels, %d of them in the last visible row\n", qPrintable(file), text,
              lastRow);
  return text > 0 && lastRow == 0;
}

// The question box as the run asks it, grabbed while it waits for an answer
// and then answered Cancel.
bool SaveQuestion(qorvex::QtUserInterface& ui, const qorvex::Catalogue& catalogue,
                  const QString& file) {
  bool saved = false;
  QTimer::singleShot(0, [&] {
    WaitFor([] { return QApplication::activeModalWidget() != nullptr; });
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    saved = Grab(*box, file);
    box->close();
  });
  ui.Ask(catalogue.Lines(qorvex::Message(qorvex::MessageId::kAskOverwrite, {"ORDERS.TXT"})));
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: qorvex_screenshots DIR\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));

  qorvex::SettingsWorld world;
  world.catalogue = qorvex::Catalogue(qorvex::MessageLanguage());
  const QString suffix =
      world.catalogue.language() == qorvex::Language::kEnglish ? "-en.png" : ".png";
  world.Start();
  qorvex::SettingsDialog dialog(world.file, world.catalogue);
  qorvex::Form1 form1(dialog);
  qorvex::Form3 form3(world.catalogue.Text(qorvex::MessageId::kRunning),
                      world.catalogue.Text(qorvex::MessageId::kProgressTitle));
  qorvex::QtUserInterface ui(argc, argv, world.catalogue);
  const QString progress = dir.filePath("progress-window" + suffix);
  const bool saved = Save(form1, dir.filePath("settings-dialog" + suffix)) &&
                     Save(form3, progress) && ProgressTextFits(progress) &&
                     SaveQuestion(ui, world.catalogue, dir.filePath("question" + suffix));
  return saved ? 0 : 1;
}
