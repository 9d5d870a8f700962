// qorvex: writes a listing of the Sub procedures of every VB project (*.mak)
// in the current directory.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "channels/line_reader.h"
#include "channels/line_writer.h"
#include "channels/program_end.h"
#include "console/console_ui.h"
#include "posix/encoding.h"
#include "posix/posix_file_system.h"
#include "posix/posix_program_launcher.h"
#include "posix/ui_module.h"
#include "posix/windows_profile_path.h"
#include "run/extraction_run.h"
#include "run/run_to_end.h"
#include "settings/ini_profile_store.h"
#include "settings/settings.h"

namespace {

using namespace qorvex;

constexpr char kUsage[] =
    "usage: qorvex [--ui=auto|gui|console] [--yes] [--quiet]\n"
    "       qorvex --help | --version\n"
    "Writes NAME.TXT beside every NAME.mak of the current directory: the Sub lines\n"
    "of each module it lists, with module and project line counts.\n"
    "  --ui=auto     windows when a display is available (the default), else the console\n"
    "  --ui=gui      the settings dialog, progress window and questions as windows\n"
    "  --ui=console  the same on the terminal: questions on stderr, answers from stdin\n"
    "  --yes         answer OK to every question without asking (each is still shown)\n"
    "  --quiet       no status line, no closing line, no --yes answers on stderr;\n"
    "                a question actually asked and every error are still shown\n"
    "After each listing the console prints one line on stderr: the listing, its\n"
    "module count and its total line count.\n"
    "Exit status: 0 every project handled, 1 cancelled, 2 file or usage error.\n";

enum class UiChoice { kAuto, kGui, kConsole };

struct Options {
  UiChoice ui = UiChoice::kAuto;
  bool answerYes = false;
  bool quiet = false;
};

// Answers an exit status when the program is to stop here (--help, errors).
int ParseOptions(int argc, char** argv, const TerminalText& text, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      return kExitHandled;
    } else if (arg == "--version") {
      std::cout << "qorvex " << QORVEX_VERSION << "\n";
      return kExitHandled;
    } else if (arg == "--yes") {
      options->answerYes = true;
    } else if (arg == "--quiet") {
      options->quiet = true;
    } else if (arg == "--ui=auto") {
      options->ui = UiChoice::kAuto;
    } else if (arg == "--ui=gui") {
      options->ui = UiChoice::kGui;
    } else if (arg == "--ui=console") {
      options->ui = UiChoice::kConsole;
    } else {
      std::cerr << "qorvex: unknown argument '" << text.FromSystem(arg) << "'\n" << kUsage;
      return kExitFailed;
    }
  }
  return -1;
}

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// A display to open windows on; QT_QPA_PLATFORM names one Qt can use without
// (offscreen, for instance).
bool DisplayAvailable() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

int Run(UserInterface& ui, FileSystem& fs, const TerminalText& text) {
  IniProfileStore profile(fs, NameFromNative(WindowsProfilePath()));
  PosixProgramLauncher launcher;
  Settings settings;
  LineReader reader(fs);
  LineWriter writer(fs);
  ExtractionRun run({fs, profile, ui, launcher}, reader, writer, settings);
  const RunOutcome outcome = RunToEnd(run, reader, writer);
  if (!outcome.message.empty()) std::cerr << "qorvex: " << text(outcome.message) << "\n";
  return outcome.exitStatus;
}

// The windows from their module, or null (and a message when the user asked
// for them) when it cannot be used; argc and argv stay with Qt.
std::unique_ptr<UserInterface> OpenWindows(int& argc, char** argv, const Options& options,
                                           const char* codeset, const TerminalText& text) {
  const UiModule module =
      LoadUiModule(UiModuleDirectories(QORVEX_MODULE_DIR_FROM_PROGRAM), QORVEX_VERSION);
  if (module.create != nullptr) {
    return std::unique_ptr<UserInterface>(
        module.create({&argc, argv, options.answerYes, options.quiet, codeset}));
  }
  if (options.ui == UiChoice::kGui) {
    std::cerr << "qorvex: the windows module " << kUiModuleFile
              << " cannot be used: " << text.FromSystem(module.failure) << "; use --ui=console\n";
  } else if (module.found) {
    // A console-only installation has no module; one that is there but
    // broken is worth a word before the console stands in.
    std::cerr << "qorvex: the windows module " << kUiModuleFile << " cannot be used ("
              << text.FromSystem(module.failure) << "); the console stands in\n";
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  TerminalText text(codeset);
  Options options;
  if (int stop = ParseOptions(argc, argv, text, &options); stop >= 0) return stop;
  PosixFileSystem fs;

  if (options.ui == UiChoice::kGui && !DisplayAvailable()) {
    // Qt would abort the program without a word of why.
    std::cerr << "qorvex: no display for windows (DISPLAY is not set); use --ui=console\n";
    return kExitFailed;
  }
  if (options.ui == UiChoice::kGui || (options.ui == UiChoice::kAuto && DisplayAvailable())) {
    if (std::unique_ptr<UserInterface> windows = OpenWindows(argc, argv, options, codeset, text)) {
      return Run(*windows, fs, text);
    }
    if (options.ui == UiChoice::kGui) return kExitFailed;
  }
  ConsoleUserInterface ui(std::cin, std::cerr, text,
                          {options.answerYes, options.quiet, isatty(STDERR_FILENO) == 1});
  return Run(ui, fs, text);
}
