// A windows module of another build: it loads and has the entry points, but
// was built as another version, so the program must not call it.
#include "platform/ui_module.h"

extern "C" __attribute__((visibility("default"))) const char qorvex_ui_module_version[] = "0.0.0";

extern "C" __attribute__((visibility("default"))) qorvex::ModuleWindows* qorvex_create_ui(
    const qorvex::UiModuleArguments&) {
  __builtin_trap();
}
