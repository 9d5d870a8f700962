// What the program and its windows module agree on. The windows live in a
// module of their own (qorvex-qt.so), opened only when windows are to be
// shown, so that a console run maps no Qt library and the program starts on a
// machine without Qt. The module defines the entry points declared here; the
// program's loader finds them by these names.
#pragma once

#include <string>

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
  std::string* failure;  // why no windows can be shown, when the entry gives none
};

// The entry point, exported unmangled under kUiModuleEntry: a new interface,
// owned by the caller, or null when no display can be opened (a stale
// DISPLAY), with the reason in *failure.
using UiModuleEntry = UserInterface* (*)(const UiModuleArguments&);
inline constexpr char kUiModuleEntry[] = "qorvex_create_ui";
// The version the module was built as, exported under kUiModuleVersion as a
// C string: a module of another build may lay out the interface differently.
inline constexpr char kUiModuleVersion[] = "qorvex_ui_module_version";

}  // namespace qorvex
