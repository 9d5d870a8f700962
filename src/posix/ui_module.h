// The windows live in a module of their own (qorvex-qt.so), opened only when
// windows are to be shown, so that a console run maps no Qt library and the
// program starts on a machine without Qt.
#pragma once

#include <string>
#include <vector>

namespace qorvex {

class UserInterface;

inline constexpr char kUiModuleFile[] = "qorvex-qt.so";

// What the program hands the module's entry point. `argc` and `argv` live as
// long as the interface (Qt keeps them).
struct UiModuleArguments {
  int* argc;
  char** argv;
  bool answerYes;       // --yes: questions answered OK without a box
  bool quiet;           // --quiet: and without a word on stderr
  const char* codeset;  // the terminal's, for what --yes prints on stderr
};

// The entry point, exported unmangled under kUiModuleEntry: a new interface,
// owned by the caller.
using UiModuleEntry = UserInterface* (*)(const UiModuleArguments&);
inline constexpr char kUiModuleEntry[] = "qorvex_create_ui";
// The version the module was built as, exported under kUiModuleVersion as a
// C string: a module of another build may lay out the interface differently.
inline constexpr char kUiModuleVersion[] = "qorvex_ui_module_version";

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
