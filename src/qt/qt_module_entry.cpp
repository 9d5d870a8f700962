// The entry points of the windows module: the program finds them with dlsym.
#include "platform/ui_module.h"
#include "qt/qt_ui.h"

#define QORVEX_EXPORT extern "C" __attribute__((visibility("default")))

QORVEX_EXPORT const char qorvex_ui_module_version[] = QORVEX_VERSION;

QORVEX_EXPORT qorvex::UserInterface* qorvex_create_ui(const qorvex::UiModuleArguments& args) {
  return new qorvex::QtUserInterface(*args.argc, args.argv, args.answerYes, args.quiet,
                                     qorvex::TerminalText(args.codeset));
}
