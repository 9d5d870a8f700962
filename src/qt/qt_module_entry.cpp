// The entry points of the windows module: the program finds them with dlsym.
#include <unistd.h>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <iostream>

#include "channels/program_end.h"
#include "messages/catalogue.h"
#include "platform/ui_module.h"
#include "posix/child_attempt.h"
#include "qt/qt_ui.h"

#define QORVEX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Qt aborts the whole program when its platform cannot open the display, so
// the opening is tried in a child process first; Qt itself decides which
// platform it takes (QT_QPA_PLATFORM, the desktop's session, DISPLAY or
// WAYLAND_DISPLAY), so only Qt can say whether it would work. Its first
// line on stderr says why not.
bool DisplayOpens(int argc, char** argv, std::string* reason) {
  std::string errors;
  if (qorvex::SucceedsInChild([&] { QGuiApplication probe(argc, argv); }, &errors)) return true;
  *reason = errors.substr(0, errors.find('\n'));
  return false;
}

void (*removeNewFiles)() = nullptr;

// What EndOnLostDisplay prints, kept while the program's copy lives.
std::string& LostDisplayLine() {
  static std::string line;
  return line;
}

// When the connection to its display breaks part-way, Qt ends the program
// with exit(1) from inside its event loop (the X platform has no other way
// out), which would read as Cancel. An exit while the application object
// still lives is that one: the program's own way out closes the windows
// first. The listing being written is dropped, the earlier one stays.
void EndOnLostDisplay() {
  if (QCoreApplication::instance() == nullptr) return;
  removeNewFiles();
  std::cerr << LostDisplayLine();
  _exit(qorvex::kExitFailed);
}

class QtWindows : public qorvex::ModuleWindows {
 public:
  explicit QtWindows(const qorvex::UiModuleArguments& args)
      : ui_(*args.argc, args.argv, *args.catalogue), log_(ui_, *args.log) {}
  qorvex::UserInterface& ui() override { return ui_; }
  qorvex::RunLog& log() override { return log_; }

 private:
  qorvex::QtUserInterface ui_;
  qorvex::QtProgressLog log_;
};

}  // namespace

QORVEX_EXPORT const char qorvex_ui_module_version[] = QORVEX_VERSION;

QORVEX_EXPORT qorvex::ModuleWindows* qorvex_create_ui(const qorvex::UiModuleArguments& args) {
  if (!DisplayOpens(*args.argc, args.argv, args.failure)) return nullptr;
  removeNewFiles = args.removeNewFiles;
  LostDisplayLine() = *args.lostDisplay;
  [[maybe_unused]] static const bool watching = std::atexit(EndOnLostDisplay) == 0;
  return new QtWindows(args);
}
