// The program's run over several directories (directories named on the
// command line, -r, -j): the start once, then each directory's projects as
// if the program had started there.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "run/run_options.h"

namespace qorvex {

class HeldLogs;
class RunOutput;
struct Settings;

struct DirectoryRunOptions {
  std::vector<std::string> roots;  // the directories named; none: the current one
  bool recursive = false;          // every directory under each root that holds a project
  int jobs = 1;                    // directories at once; above 1 no question is asked
  RunOptions run;                  // how each directory is run
};

// Answers the exit status: 2 when a directory had a file error or could not
// be read, else 1 when the user cancelled (which stops the whole run), else
// 0. A file error ends only its directory's run, reported with the
// directory's path; the run goes on with the next. A lost standard stream
// (StreamLost) stops the whole run with the status of the directories
// before; it propagates from the start and the walk.
int RunDirectories(Platform platform, HeldLogs& held, Settings& settings, RunOutput& output,
                   const DirectoryRunOptions& options);

}  // namespace qorvex
