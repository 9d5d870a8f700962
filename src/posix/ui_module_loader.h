// Finds and opens the windows module (platform/ui_module.h) with dlopen.
#pragma once

#include <string>
#include <vector>

#include "platform/ui_module.h"

namespace qorvex {

struct UiModule {
  UiModuleEntry create = nullptr;  // null when no module could be used
  bool found = false;              // a file of the module's name was there
  std::string failure;             // why it cannot be used, in dlerror's style
};

// The directories looked in, in order: the executable's own (a copy with its
// module beside it works wherever it is), then `installDir` taken relative to
// it (the installed layout, bin/ and lib/qorvex/). Links are resolved first.
std::vector<std::string> UiModuleDirectories(const std::string& installDir);

// Opens the first module found in `directories` and checks that it was built
// as `version`. A module that opened stays loaded until the program ends.
UiModule LoadUiModule(const std::vector<std::string>& directories, const std::string& version);

}  // namespace qorvex
