// The command line of qorvex, the same on every system.
#pragma once

#include <string>
#include <vector>

#include "run/run_options.h"

namespace qorvex {

class TerminalText;

enum class UiChoice { kAuto, kGui, kConsole };

// --format: the listing of the design, or lines for tools on stdout.
enum class OutputFormat { kListing, kGrep };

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
  OutputFormat format = OutputFormat::kListing;
  RunOptions run;
};

// Answers an exit status when the program is to stop here (--help,
// --version, a usage error), -1 when it is to run with `options`. An unknown
// argument is shown through `text`.
int ParseOptions(int argc, char** argv, const TerminalText& text, Options* options);

}  // namespace qorvex
