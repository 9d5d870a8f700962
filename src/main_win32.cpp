// qorvex.exe: writes a listing of the Sub procedures of every VB project
// (*.mak) in the current directory.
#include <windows.h>

#include <iostream>

#include "channels/program_end.h"
#include "command_line.h"
#include "console/console_ui.h"
#include "run_program.h"
#include "win32/console_streams.h"
#include "win32/encoding.h"
#include "win32/file_system.h"
#include "win32/profile_store.h"
#include "win32/program_launcher.h"
#include "win32ui/win32_ui.h"

namespace {

using namespace qorvex;

int Run(UserInterface& ui, FileSystem& fs, const TerminalText& text, const Options& options) {
  Win32ProfileStore profile(fs);
  Win32ProgramLauncher launcher;
  return RunProgram({fs, profile, ui, launcher}, text, options);
}

// Started from Explorer, qorvex.exe gets a console of its own, which would
// stand empty behind the windows; it is let go, unless --yes writes there.
void LeaveOwnConsole(const Options& options) {
  DWORD processes[2];
  if (!options.answerYes && GetConsoleProcessList(processes, 2) == 1) FreeConsole();
}

}  // namespace

int main(int argc, char** argv) {
  // The streams speak UTF-8 to the program, whatever they are connected to.
  ConsoleStreams streams;
  const TerminalText text("UTF-8");
  Options options;
  if (int stop = ParseOptions(argc, argv, text, &options); stop >= 0) return stop;
  for (std::string& directory : options.directories) directory = NameFromArgument(directory);
  Win32FileSystem fs;

  if (options.ui != UiChoice::kConsole) {
    if (WindowsCanOpen()) {
      LeaveOwnConsole(options);
      Win32UserInterface ui(options.answerYes, options.quiet, text);
      return Run(ui, fs, text, options);
    }
    if (options.ui == UiChoice::kGui) {
      std::cerr << "qorvex: no windows can be opened here (under Wine: no display); "
                   "use --ui=console\n";
      return kExitFailed;
    }
  }
  ConsoleUserInterface ui(std::cin, std::cerr, text,
                          {options.answerYes, options.quiet, streams.errorRedraws()});
  return Run(ui, fs, text, options);
}
