// qorvex.exe and qorvexw.exe: write a listing of the Sub procedures of every
// VB project (*.mak) in the current directory. QORVEX_WINDOWED is 1 for
// qorvexw.exe, the program of the windows subsystem.
#include <windows.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channels/file_failure.h"
#include "channels/program_end.h"
#include "command_line.h"
#include "console/console_log.h"
#include "console/console_message.h"
#include "console/console_ui.h"
#include "console/stream_end.h"
#include "messages/catalogue.h"
#include "run_program.h"
#include "win32/console_streams.h"
#include "win32/cores.h"
#include "win32/encoding.h"
#include "win32/file_system.h"
#include "win32/heap_tuning.h"
#include "win32/message_language.h"
#include "win32/profile_store.h"
#include "win32/program_launcher.h"
#include "win32/stop_signals.h"
#include "win32ui/win32_ui.h"

namespace {

using namespace qorvex;

int Run(UserInterface& ui, RunLog& log, FileSystem& fs, ConsoleStreams& streams,
        OutputToFile* toFile, const TerminalText& text, const Catalogue& catalogue,
        const Options& options) {
  Win32ProfileStore profile(fs);
  Win32ProgramLauncher launcher;
  return RunProgram(fs, profile, ui, log, launcher, {streams.output(), std::cerr, toFile}, text,
                    catalogue, options);
}

// Started from Explorer, qorvex.exe gets a console of its own, which would
// stand empty behind the windows; it is let go, unless --yes writes there.
void LeaveOwnConsole(const Options& options, ConsoleStreams& streams) {
  DWORD processes[2];
  if (!options.answerYes && GetConsoleProcessList(processes, 2) == 1) streams.LeaveConsole();
}

// A path of the command line as a name of the file system; "", with a
// message, when it has no such name. The message shows the name as every
// name is shown, each character that CP932 lacks as '?' (the very characters
// at fault) and a control in caret notation, never sent as it is.
std::string NameOfArgument(const std::string& argument, const TerminalText& text,
                           const Catalogue& catalogue) {
  std::string name = NameFromArgument(argument);
  if (name.empty()) {
    PrintError(std::cerr, text, catalogue,
               {Message(MessageId::kNameWithoutCp932Form, {Utf8ToCp932(argument)})});
  }
  return name;
}

// The directories of the command line as names of the file system; false,
// with a message, for one that has no such name.
bool NamesOfDirectories(const TerminalText& text, const Catalogue& catalogue, Options* options) {
  for (std::string& directory : options->directories) {
    std::string name = NameOfArgument(directory, text, catalogue);
    if (name.empty()) return false;
    directory = std::move(name);
  }
  return true;
}

// -o FILE as a new file of the file system, before the run, so that a FILE
// that cannot be written costs no run; false, with a message, when it cannot
// be made. The file system refuses a read-only FILE, a directory and a
// device's name (NUL), as it refuses them for a listing.
bool CreateOutput(FileSystem& fs, const std::string& argument, const TerminalText& text,
                  const Catalogue& catalogue, std::unique_ptr<OutputFile>* file,
                  std::string* name) {
  *name = NameOfArgument(argument, text, catalogue);
  if (name->empty()) return false;
  if (FileStatus s = fs.CreateReplacement(*name, file); !s.ok()) {
    PrintError(std::cerr, text, catalogue,
               {FileFailureMessage(FileAction::kCreate, *name, s.reason())});
    return false;
  }
  return true;
}

// The arguments as UTF-16, taken and carried out; answers the exit status.
int RunCommandLine(int argc, wchar_t** argv, ConsoleStreams& streams, const TerminalText& text,
                   const Catalogue& catalogue) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) {
    std::optional<std::string> utf8 = WideToUtf8(argv[i]);
    if (!utf8) {
      PrintError(std::cerr, text, catalogue,
                 {Message(MessageId::kArgumentNotUnicode, {std::to_string(i)})});
      return kExitFailed;
    }
    arguments.push_back(std::move(*utf8));
  }
  Options options;
  if (int stop = ParseOptions(arguments, {text, catalogue, std::cout, std::cerr, true}, &options);
      stop >= 0) {
    return stop;
  }
  ChooseThreads(&options, UsableCores());
  if (!NamesOfDirectories(text, catalogue, &options)) return kExitFailed;
  Win32FileSystem fs(catalogue);
  std::unique_ptr<OutputFile> outputFile;
  std::optional<OutputToFile> toFile;
  if (options.output) {
    std::string name;
    if (!CreateOutput(fs, *options.output, text, catalogue, &outputFile, &name)) {
      return kExitFailed;
    }
    toFile.emplace(OutputToFile{*outputFile, std::move(name)});
  }
  OutputToFile* const output = toFile ? &*toFile : nullptr;

  if (options.ui != UiChoice::kConsole) {
    if (WindowsCanOpen()) {
      LeaveOwnConsole(options, streams);
      // The windows show the progress; the console has what --yes answered.
      ConsoleLog besideWindows(
          std::cerr, text, catalogue,
          {.quiet = options.quiet, .status = StatusLine::kNone, .closingLines = false});
      Win32UserInterface ui(catalogue);
      Win32ProgressLog log(ui, besideWindows);
      return Run(ui, log, fs, streams, output, text, catalogue, options);
    }
    if (options.ui == UiChoice::kGui) {
      PrintError(std::cerr, text, catalogue, {MessageId::kNoWindows});
      return kExitFailed;
    }
  }
  ConsoleLog log(
      std::cerr, text, catalogue,
      {.quiet = options.quiet,
       .status = streams.errorRedraws() ? StatusLine::kRedrawn : StatusLine::kLinePerPass,
       .columns = [&streams] {
         return StatusColumns(streams.error().columns(), std::getenv("COLUMNS"));
       }});
  ConsoleUserInterface ui(std::cin, std::cerr, text, catalogue, log);
  return Run(ui, log, fs, streams, output, text, catalogue, options);
}

}  // namespace

// The arguments come as UTF-16 (wmain), so that no character of a name is
// replaced by a look-alike of the process's code page; the option parser
// takes them in UTF-8.
int wmain(int argc, wchar_t** argv) {
  TuneHeapForThreads();
  if (QORVEX_WINDOWED) UseParentConsole();
  RemoveNewFilesOnStop();
  // The streams speak UTF-8 to the program, whatever they are connected to.
  ConsoleStreams streams;
  const TerminalText text("UTF-8");
  // Once, before any text: every text of the run is in this language.
  const Catalogue catalogue(MessageLanguage());
  return FlushStandardStreams(RunCommandLine(argc, argv, streams, text, catalogue),
                              streams.output(), streams.error(), text, catalogue);
}
