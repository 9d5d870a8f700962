// What the program and its windows module agree on. The windows live in a
// module of their own (qorvex-qt.so), opened only when windows are to be
// shown, so that a console run maps no Qt library and the program starts on a
// machine without Qt. The module defines the entry points declared here; the
// program's loader finds them by these names.
#pragma once

#include <string>

namespace qorvex {

class Catalogue;
class RunLog;
class UserInterface;

inline constexpr char kUiModuleFile[] = "qorvex-qt.so";

// What the program hands the module's entry point. `argc` and `argv` live as
// long as the windows (Qt keeps them), and so does `log`.
struct UiModuleArguments {
  int* argc;
  char** argv;
  // Where the windows' log passes on what they do not show (the error
  // stream's log of the program).
  RunLog* log;
  std::string* failure;  // why no windows can be shown, when the entry gives none
  // Removes the new files of replacements still being written (the files
  // they replace stay whole), for a way out of the program that skips its
  // own: the program's list of them is not the module's.
  void (*removeNewFiles)();
  const Catalogue* catalogue;  // the texts of the run's language, main's
  // What the error stream gets when the display is lost part-way, as the
  // console prints its messages: the module has no writer of its own.
  const std::string* lostDisplay;
};

// What the entry point makes: the windows as the user interface, and the
// log whose progress they show.
class ModuleWindows {
 public:
  virtual ~ModuleWindows() = default;
  virtual UserInterface& ui() = 0;
  virtual RunLog& log() = 0;
};

// The entry point, exported unmangled under kUiModuleEntry: new windows,
// owned by the caller, or null when no display can be opened (a stale
// DISPLAY), with the reason in *failure.
using UiModuleEntry = ModuleWindows* (*)(const UiModuleArguments&);
inline constexpr char kUiModuleEntry[] = "qorvex_create_ui";
// The version the module was built as, exported under kUiModuleVersion as a
// C string: a module of another build may lay out the interface differently.
inline constexpr char kUiModuleVersion[] = "qorvex_ui_module_version";

}  // namespace qorvex
