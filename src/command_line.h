// The command line of qorvex, the same on every system: GNU options as
// getopt_long takes them (combined short options, --opt=value and --opt value,
// unambiguous abbreviations, "--").
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "run/run_options.h"

namespace qorvex {

class Catalogue;
class TerminalText;
struct Message;

enum class UiChoice { kAuto, kGui, kConsole };

// --format: the listing of the design, or lines for tools on stdout.
enum class OutputFormat { kListing, kGrep, kJson, kCtags };

struct Options {
  UiChoice ui = UiChoice::kAuto;
  bool answerYes = false;
  bool quiet = false;
  // DIR, -r or -j: a run over directories.
  bool overDirectories = false;
  // The DIRs as the system gave them; each main turns them into names of its
  // file system before the run.
  std::vector<std::string> directories;
  bool recursive = false;
  int jobs = 1;
  int threads = 0;  // --threads; 0 when not given
  OutputFormat format = OutputFormat::kListing;
  // -o FILE as the system gave it: the output for tools goes to a new file
  // that takes FILE's place when the run has ended well. Each main creates
  // that file before the run.
  std::optional<std::string> output;
  RunOptions run;
};

// Where the parser writes, and how the system spells a call for help.
struct CommandLineIo {
  const TerminalText& text;    // shows the catalogue's texts and the user's arguments in them
  const Catalogue& catalogue;  // --help, --version and the usage errors
  std::ostream& out;           // --help, --version
  std::ostream& err;           // a usage error
  bool slashQuestionIsHelp;    // "/?", the Windows custom; elsewhere it is a path
};

// `args` as main got them, the program's name first. Answers an exit status
// when the program is to stop here (0 after --help or --version, 2 after a
// usage error, which is one line naming the problem and a line pointing to
// --help), -1 when it is to run with `options`. Each call parses afresh.
int ParseOptions(const std::vector<std::string>& args, const CommandLineIo& io, Options* options);

// A usage error as ParseOptions prints it, for one found only once the
// arguments meet the file system: "qorvex: " and the problem, then the line
// pointing to --help. Answers the exit status of a usage error.
int PrintUsageError(std::ostream& err, const TerminalText& text, const Catalogue& catalogue,
                    const Message& problem);

// The threads that read each project's modules: --threads when given, else
// the `cores` the program may use (at most 8), shared among the directories
// that -j runs at once.
int ThreadsFor(const Options& options, int cores);
// Sets the run's threads (ThreadsFor) and, with the default, the cores that
// the last directories of a run side by side share.
void ChooseThreads(Options* options, int cores);

}  // namespace qorvex
