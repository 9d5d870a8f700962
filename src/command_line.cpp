#include "command_line.h"

#include <iostream>
#include <string>

#include "channels/program_end.h"
#include "console/console_ui.h"

namespace qorvex {
namespace {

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

}  // namespace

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

}  // namespace qorvex
