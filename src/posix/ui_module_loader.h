// Finds and opens the windows module (platform/ui_module.h) with dlopen.
#pragma once

#include <string>

#include "messages/message.h"
#include "platform/ui_module.h"

namespace qorvex {

struct UiModule {
  UiModuleEntry create = nullptr;  // null when no module could be used
  bool found = false;              // a file of the module's name was there
  // Why it cannot be used: dlerror's own words, or where it was looked for,
  // or the build it is of (names in CP932).
  Message failure{MessageId::kUnknownReason};
};

// Opens the first module found and checks that it was built as `version`.
// It is looked for in the executable's directory (a copy with its module
// beside it works wherever it is), then in `installDir` taken relative to
// that (the installed layout, bin/ and lib/qorvex/); links are resolved
// first. A module that opened stays loaded until the program ends.
UiModule LoadUiModule(const std::string& installDir, const std::string& version);

}  // namespace qorvex
