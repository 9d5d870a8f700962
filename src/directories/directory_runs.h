// The program's run over several directories (directories named on the
// command line, -r, -j): the start once, then each directory's projects as
// if the program had started there.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <utility>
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

// What the directories not in turn of -j hold of their standard output,
// together, before a writer waits for its turn: a few MiB keep memory flat
// whatever the lines, and leave room enough that directories of ordinary
// output never wait.
inline constexpr std::size_t kHeldOutputLimit = std::size_t{8} << 20;

// How directories are run side by side; a test starts fewer threads or holds
// less.
struct SideBySideMeans {
  // Starts a thread that runs `work`; throws std::system_error, as
  // std::thread does, when the system cannot start one.
  std::function<std::thread(std::function<void()>)> startThread = [](std::function<void()> work) {
    return std::thread(std::move(work));
  };
  std::size_t heldOutputLimit = kHeldOutputLimit;
  // When set, gets the most output held at any one time (read while the run
  // goes, by a test that waits for it).
  std::atomic<std::size_t>* mostHeld = nullptr;
};

// Answers the exit status: 2 when a directory had a file error or could not
// be read, else 1 when the user cancelled (which stops the whole run), else
// 0. A file error ends only its directory's run, reported with the
// directory's path; the run goes on with the next. A lost standard stream
// (StreamLost) stops the whole run with the status of the directories
// before; it propagates from the start and the walk. A thread that cannot be
// started leaves its directories to the threads that did start (to the main
// thread when none did), told in one notice.
// The threads of the directory started when `left` directories, itself
// included, are still to start in a run of `jobs` at once: those of `run`,
// or, with the default threads and fewer left than jobs, its share of the
// cores that the jobs with nothing left to start leave (at most
// kMostReadersByDefault), so that the run's last directories do not read on
// one core each while the others stand idle.
int ThreadsForDirectory(const RunOptions& run, std::size_t left, int jobs);

int RunDirectories(Platform platform, HeldLogs& held, Settings& settings, RunOutput& output,
                   const DirectoryRunOptions& options, const SideBySideMeans& means = {});

}  // namespace qorvex
