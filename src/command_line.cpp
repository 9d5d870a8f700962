#include "command_line.h"

#include <charconv>
#include <iostream>
#include <string>

#include "channels/program_end.h"
#include "console/console_ui.h"

namespace qorvex {
namespace {

constexpr char kUsage[] =
    "usage: qorvex [--ui=auto|gui|console] [--yes] [--quiet] [-r] [-j N] [--vbp]\n"
    "              [--procedures=sub|all] [--format=listing|grep] [DIR...]\n"
    "       qorvex --help | --version\n"
    "Writes NAME.TXT beside every NAME.mak of the current directory, or of each DIR\n"
    "in turn: the Sub lines of each module it lists, with module and project line counts.\n"
    "  --ui=auto        windows when a display is available (the default), else the console\n"
    "  --ui=gui         the settings dialog, progress window and questions as windows\n"
    "  --ui=console     the same on the terminal: questions on stderr, answers from stdin\n"
    "  --yes            answer OK to every question without asking (each is still shown)\n"
    "  --quiet          no status line, no closing line, no --yes answers on stderr;\n"
    "                   a question actually asked and every error are still shown\n"
    "  -r, --recursive  every directory under each DIR (or under the current one) that\n"
    "                   holds a project, in byte order of their paths; links not followed\n"
    "  -j N, --jobs N   up to N directories at once (1 to 256; above 1 needs --yes), the\n"
    "                   messages of each printed whole, each line behind its path\n"
    "  --vbp            VB 4-6 projects (NAME.vbp) too, beside the NAME.mak ones\n"
    "  --procedures=all every line that opens a procedure: [Public|Private|Friend]\n"
    "                   [Static] Sub, Function, Property Get/Let/Set, any letter case\n"
    "                   (the default, sub, lists the lines that begin with \"Sub \")\n"
    "  --format=grep    no listing, nothing on disk changed: PATH:LINE:TEXT on stdout\n"
    "                   for every selected line (vim -q, :cfile), missing and binary\n"
    "                   modules reported on stderr; always the console, never a question\n"
    "After each listing the console prints one line on stderr: the listing, its\n"
    "module count and its total line count.\n"
    "Exit status: 0 every project handled, 1 cancelled, 2 file or usage error.\n";

// Each directory running at once holds a thread and open files; far more of
// them than there are cores only runs out of descriptors.
constexpr int kMostJobs = 256;

int UsageError(const std::string& why) {
  std::cerr << "qorvex: " << why << "\n" << kUsage;
  return kExitFailed;
}

// The N of -j: false unless it is a whole number from 1 to kMostJobs.
bool ParseJobs(const std::string& text, int* jobs) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > kMostJobs) {
    return false;
  }
  *jobs = n;
  return true;
}

// The text of -j N, -jN, --jobs N or --jobs=N; false when N is missing.
bool JobsText(int argc, char** argv, int* i, std::string* n) {
  const std::string arg = argv[*i];
  if (arg != "-j" && arg != "--jobs") {
    *n = arg.substr(arg.starts_with("--") ? 7 : 2);
    return true;
  }
  if (*i + 1 == argc) return false;
  *n = argv[++*i];
  return true;
}

}  // namespace

int ParseOptions(int argc, char** argv, const TerminalText& text, Options* options) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      options->directories.push_back(arg);
      options->overDirectories = true;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help") {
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
    } else if (arg == "--procedures=sub") {
      options->run.procedures = Procedures::kSub;
    } else if (arg == "--procedures=all") {
      options->run.procedures = Procedures::kAll;
    } else if (arg == "--format=listing") {
      options->format = OutputFormat::kListing;
    } else if (arg == "--format=grep") {
      options->format = OutputFormat::kGrep;
    } else if (arg == "--vbp") {
      options->run.vbp = true;
    } else if (arg == "-r" || arg == "--recursive") {
      options->recursive = true;
      options->overDirectories = true;
    } else if (arg.starts_with("-j") || arg == "--jobs" || arg.starts_with("--jobs=")) {
      std::string n;
      if (!JobsText(argc, argv, &i, &n)) return UsageError(arg + " needs a number of directories");
      if (!ParseJobs(n, &options->jobs)) {
        return UsageError("the number of jobs must be a whole number from 1 to " +
                          std::to_string(kMostJobs) + ", not '" + text.FromSystem(n) + "'");
      }
      options->overDirectories = true;
    } else {
      return UsageError("unknown argument '" + text.FromSystem(arg) + "'");
    }
  }
  if (options->format != OutputFormat::kListing) {
    if (options->ui == UiChoice::kGui) return UsageError("--format=grep opens no window");
    // It asks nothing and shows nothing but its lines and reports.
    options->ui = UiChoice::kConsole;
  } else if (options->jobs > 1 && !options->answerYes) {
    // Questions of directories that run at the same time could not be asked
    // one after the other, nor answered knowing which directory asks.
    return UsageError("-j above 1 needs --yes (or --format=grep, which asks nothing)");
  }
  return -1;
}

}  // namespace qorvex
