// qorvex: writes a listing of the Sub procedures of every VB project (*.mak)
// in the current directory.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "channels/file_failure.h"
#include "channels/program_end.h"
#include "command_line.h"
#include "console/console_log.h"
#include "console/console_message.h"
#include "console/console_ui.h"
#include "console/stream_end.h"
#include "messages/catalogue.h"
#include "posix/console_streams.h"
#include "posix/cores.h"
#include "posix/deferred_closer.h"
#include "posix/encoding.h"
#include "posix/file_system.h"
#include "posix/heap_tuning.h"
#include "posix/message_language.h"
#include "posix/profile_store.h"
#include "posix/program_launcher.h"
#include "posix/replacement_file.h"
#include "posix/stop_signals.h"
#include "posix/ui_module_loader.h"
#include "run_program.h"

namespace {

using namespace qorvex;

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// A display to open windows on; QT_QPA_PLATFORM names one Qt can use without
// (offscreen, for instance).
bool DisplayAvailable() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

int Run(UserInterface& ui, RunLog& log, FileSystem& fs, ConsoleStreams& streams,
        OutputToFile* toFile, const TerminalText& text, const Catalogue& catalogue,
        const Options& options) {
  PosixProfileStore profile(fs);
  PosixProgramLauncher launcher;
  return RunProgram(fs, profile, ui, log, launcher, {streams.output(), std::cerr, toFile}, text,
                    catalogue, options);
}

// The windows from their module, or null (and a message when the user asked
// for them, or when a module that is there cannot show them) when they
// cannot be used; argc and argv stay with Qt, and what the windows do not
// show goes on to `log`.
std::unique_ptr<ModuleWindows> OpenWindows(int& argc, char** argv, const Options& options,
                                           RunLog& log, const TerminalText& text,
                                           const Catalogue& catalogue) {
  const UiModule module = LoadUiModule(QORVEX_MODULE_DIR_FROM_PROGRAM, QORVEX_VERSION);
  if (module.create != nullptr) {
    std::string failure;
    const std::string lostDisplay =
        ConsoleMessage(text, catalogue, catalogue.Lines(MessageId::kDisplayLost));
    std::unique_ptr<ModuleWindows> windows(module.create(
        {&argc, argv, &log, &failure, &NewFiles::RemoveAllBeforeTheEnd, &catalogue, &lostDisplay}));
    if (windows) return windows;
    // A display that does not answer (an ssh -X gone away).
    const MessageId id = options.ui == UiChoice::kGui ? MessageId::kDisplayUnusable
                                                      : MessageId::kDisplayUnusableConsoleStandsIn;
    const std::string why =
        failure.empty() ? catalogue.Text(MessageId::kQtSaidNothing) : Utf8ToCp932(failure);
    PrintError(std::cerr, text, catalogue, {Message(id, {why})});
    return nullptr;
  }
  const std::string why = catalogue.Text(module.failure);
  if (options.ui == UiChoice::kGui) {
    PrintError(std::cerr, text, catalogue,
               {Message(MessageId::kWindowsModuleUnusable, {kUiModuleFile, why})});
  } else if (module.found) {
    // A console-only installation has no module; one that is there but
    // broken is worth a word before the console stands in.
    PrintError(std::cerr, text, catalogue,
               {Message(MessageId::kWindowsModuleBroken, {kUiModuleFile, why})});
  }
  return nullptr;
}

// The options taken and carried out; answers the exit status.
int RunCommandLine(int argc, char** argv, ConsoleStreams& streams, const TerminalText& text,
                   const Catalogue& catalogue) {
  Options options;
  if (int stop = ParseOptions({argv, argv + argc}, {text, catalogue, std::cout, std::cerr, false},
                              &options);
      stop >= 0) {
    return stop;
  }
  ChooseThreads(&options, UsableCores());
  for (std::string& directory : options.directories) directory = NameFromNative(directory);
  // -o FILE is created before the run, so that a FILE that cannot be written
  // costs no run; until the run's end, a stop removes it.
  std::unique_ptr<OutputFile> outputFile;
  std::optional<OutputToFile> toFile;
  if (options.output) {
    const std::string name = ShownText(NameFromNative(*options.output));
    if (FileStatus s = CreateOutputFile(name, *options.output, catalogue, &outputFile); !s.ok()) {
      PrintError(std::cerr, text, catalogue,
                 {FileFailureMessage(FileAction::kCreate, name, s.reason())});
      return kExitFailed;
    }
    toFile.emplace(OutputToFile{*outputFile, name});
  }
  OutputToFile* const output = toFile ? &*toFile : nullptr;
  // Frees the old listings beside the run; destroyed after the file system,
  // it waits for the last of them.
  DeferredCloser closer;
  PosixFileSystem fs(&closer);

  if (options.ui == UiChoice::kGui && !DisplayAvailable()) {
    // Qt would abort the program without a word of why.
    PrintError(std::cerr, text, catalogue, {MessageId::kNoDisplay});
    return kExitFailed;
  }
  if (options.ui == UiChoice::kGui || (options.ui == UiChoice::kAuto && DisplayAvailable())) {
    // The windows show the progress; the error stream has what --yes answered.
    ConsoleLog besideWindows(
        std::cerr, text, catalogue,
        {.quiet = options.quiet, .status = StatusLine::kNone, .closingLines = false});
    if (std::unique_ptr<ModuleWindows> windows =
            OpenWindows(argc, argv, options, besideWindows, text, catalogue)) {
      return Run(windows->ui(), windows->log(), fs, streams, output, text, catalogue, options);
    }
    if (options.ui == UiChoice::kGui) return kExitFailed;
  }
  const bool redraws = RedrawsStatusLine(isatty(STDERR_FILENO) == 1, std::getenv("TERM"));
  ConsoleLog log(std::cerr, text, catalogue,
                 {.quiet = options.quiet,
                  .status = redraws ? StatusLine::kRedrawn : StatusLine::kLinePerPass,
                  .columns = [&streams] {
                    return StatusColumns(streams.error().columns(), std::getenv("COLUMNS"));
                  }});
  ConsoleUserInterface ui(std::cin, std::cerr, text, catalogue, log);
  return Run(ui, log, fs, streams, output, text, catalogue, options);
}

}  // namespace

int main(int argc, char** argv) {
  TuneHeapForThreads();
  // First, while a standard output the program was started without is still
  // to be seen.
  ConsoleStreams streams;
  // End of input is then Cancel, and no file of the run can become the
  // program's input or output.
  if (!OpenMissingStandardDescriptors()) return kExitFailed;
  // Before any thread starts, so that each inherits the blocked signals.
  RemoveNewFilesOnStop();
  std::setlocale(LC_ALL, "");
  const TerminalText text(nl_langinfo(CODESET));
  // Once, before any text: every text of the run is in this language.
  const Catalogue catalogue(MessageLanguage());
  return FlushStandardStreams(RunCommandLine(argc, argv, streams, text, catalogue),
                              streams.output(), streams.error(), text, catalogue);
}
