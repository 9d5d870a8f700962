// Shows the settings dialog (as on a first run) and the progress window on a
// real display and saves what the X server shows of each as PNG files:
//   qorvex_screenshots DIR  ->  DIR/settings-dialog.png, DIR/progress-window.png
// tools/screenshots.sh runs it under Xvfb. The settings live in memory, so
// nothing is written but the pictures.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <functional>

#include "fakes/settings_world.h"
#include "qt/form1.h"
#include "qt/form3.h"
#include "run/texts.h"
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

bool Save(QWidget& window, const QString& file) {
  window.show();
  window.activateWindow();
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
  window.hide();
  return true;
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
  world.Start();
  qorvex::SettingsDialog dialog(world.file);
  qorvex::Form1 form1(dialog);
  qorvex::Form3 form3(qorvex::texts::kRunning);
  const bool saved = Save(form1, dir.filePath("settings-dialog.png")) &&
                     Save(form3, dir.filePath("progress-window.png"));
  return saved ? 0 : 1;
}
