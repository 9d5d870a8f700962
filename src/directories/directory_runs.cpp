#include "directories/directory_runs.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "channels/program_end.h"
#include "directories/directory_file_system.h"
#include "directories/directory_walk.h"
#include "directories/held_log.h"
#include "messages/catalogue.h"
#include "platform/byte_sink.h"
#include "platform/run_log.h"
#include "platform/user_interface.h"
#include "run/answer_yes.h"
#include "run/extraction_run.h"
#include "run/run_output.h"
#include "run/run_to_end.h"

namespace qorvex {
namespace {

// How long the main thread waits for a directory before it lets the windows
// handle their events.
constexpr std::chrono::milliseconds kEventInterval(100);

// What ended a directory's run early, a notice a message, since the run goes
// on with the next directory; `prefix` goes before each message's first line.
void ReportEnd(const std::function<void(const std::vector<std::string>&)>& report,
               const Catalogue& catalogue, const std::string& prefix,
               const std::vector<Message>& messages) {
  for (const Message& message : messages) {
    std::vector<std::string> lines = catalogue.Lines(message);
    lines.front().insert(0, prefix);
    report(lines);
  }
}

// What a directory run side by side writes to the standard output, held
// until its turn.
class HeldBytes : public ByteSink {
 public:
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  void Flush() override {}
  // What was written, forgotten here.
  std::string Take() { return std::exchange(bytes_, {}); }

 private:
  std::string bytes_;
};

RunOutcome RunIn(Platform platform, const RunDirectory& directory, int projectsBefore,
                 Settings& settings, RunOutput& output, const RunOptions& options) {
  DirectoryFileSystem fs(platform.fs, directory.path);
  DirectoryLauncher launcher(platform.launcher, directory.path);
  return RunProjectsToEnd(
      {fs, platform.profile, platform.ui, platform.log, launcher, platform.out, platform.catalogue},
      settings, output, options, directory.projects, projectsBefore, directory.only);
}

// The exit status of a run over several directories, directory by directory.
class Outcomes {
 public:
  explicit Outcomes(bool failed) : failed_(failed) {}
  // False when the run must stop here.
  bool Add(int exitStatus) {
    if (exitStatus == kExitFailed) failed_ = true;
    if (exitStatus == kExitCancelled) cancelled_ = true;
    return !cancelled_;
  }
  int ExitStatus() const {
    return failed_ ? kExitFailed : cancelled_ ? kExitCancelled : kExitHandled;
  }

 private:
  bool failed_;
  bool cancelled_ = false;
};

void OneAfterAnother(Platform platform, Settings& settings, RunOutput& output,
                     const RunOptions& options, const std::vector<RunDirectory>& directories,
                     Outcomes& outcomes) {
  int projectsBefore = 0;
  for (const RunDirectory& directory : directories) {
    const std::string shown = platform.fs.ShownName(directory.path);
    if (output.ShowsProgress()) platform.log.NoteDirectory(shown);
    const RunOutcome outcome =
        RunIn(platform, directory, projectsBefore, settings, output, options);
    projectsBefore += static_cast<int>(directory.Handled().size());
    ReportEnd([&](const std::vector<std::string>& lines) { platform.ui.Report(lines); },
              platform.catalogue, shown + ": ", outcome.messages);
    if (!outcomes.Add(outcome.exitStatus)) return;
  }
}

// Up to `jobs` directories at once, each with a held log of its own, where
// its questions come answered. The main thread prints each directory's messages whole, in the order
// of the directories, as soon as that directory is done, so that the output
// is the same whatever the timing.
class SideBySide {
 public:
  SideBySide(Platform platform, HeldLogs& held, Settings& settings, RunOutput& output,
             const RunOptions& options, const std::vector<RunDirectory>& directories)
      : platform_(platform), settings_(settings), output_(output), options_(options) {
    int projectsBefore = 0;
    for (const RunDirectory& directory : directories) {
      const std::string shown = platform.fs.ShownName(directory.path);
      jobs_.push_back({&directory, shown, projectsBefore, held.For(shown), {}, {}, false});
      projectsBefore += static_cast<int>(directory.Handled().size());
    }
  }

  void Run(int threadCount, Outcomes& outcomes) {
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) threads.emplace_back([this] { Work(); });
    try {
      PrintInOrder(outcomes);
    } catch (const StreamLost&) {
      // No directory starts after it; those running end theirs.
      {
        std::lock_guard lock(mutex_);
        stop_ = true;
      }
      for (std::thread& t : threads) t.join();
      throw;
    }
    for (std::thread& t : threads) t.join();
  }

 private:
  void PrintInOrder(Outcomes& outcomes) {
    for (std::size_t k = 0; k < jobs_.size(); ++k) {
      // Where the output is for tools, the error stream is for the reports alone.
      if (output_.ShowsProgress()) {
        platform_.log.NoteDirectory(jobs_[k].shown);
        platform_.log.SetProgressText(platform_.catalogue.Text(MessageId::kRunning));
      }
      if (!WaitFor(k)) break;
      Job& job = jobs_[k];
      RunLog& log = job.held->log();
      ReportEnd([&](const std::vector<std::string>& lines) { log.NoteNotice(lines); },
                platform_.catalogue, "", job.outcome.messages);
      platform_.out.Write(job.out.Take());
      platform_.out.Flush();
      job.held->PrintHeld();
      if (!outcomes.Add(job.outcome.exitStatus)) break;
    }
  }

  struct Job {
    const RunDirectory* directory;
    std::string shown;  // its path as messages show it
    int projectsBefore;
    std::unique_ptr<HeldLog> held;
    HeldBytes out;
    RunOutcome outcome;
    bool done;
  };

  void Work() {
    for (;;) {
      Job* job = nullptr;
      {
        std::lock_guard lock(mutex_);
        if (stop_ || next_ == jobs_.size()) return;
        job = &jobs_[next_++];
      }
      RunLog& log = job->held->log();
      YesUserInterface ui(platform_.ui, log);
      const Platform platform{platform_.fs, platform_.profile,  ui, log, platform_.launcher,
                              job->out,     platform_.catalogue};
      RunOutcome outcome =
          RunIn(platform, *job->directory, job->projectsBefore, settings_, output_, options_);
      {
        std::lock_guard lock(mutex_);
        // Cancel stops the whole run: no directory starts after it.
        if (outcome.exitStatus == kExitCancelled) stop_ = true;
        job->outcome = std::move(outcome);
        job->done = true;
      }
      done_.notify_all();
    }
  }

  // False when job k will not run, the run having stopped before it.
  bool WaitFor(std::size_t k) {
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        const auto settled = [&] { return jobs_[k].done || (stop_ && k >= next_); };
        if (done_.wait_for(lock, kEventInterval, settled)) return jobs_[k].done;
      }
      platform_.ui.HandlePendingEvents();
    }
  }

  Platform platform_;
  Settings& settings_;
  RunOutput& output_;
  const RunOptions& options_;
  std::vector<Job> jobs_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::size_t next_ = 0;
  bool stop_ = false;
};

}  // namespace

int RunDirectories(Platform platform, HeldLogs& held, Settings& settings, RunOutput& output,
                   const DirectoryRunOptions& options) {
  StartRun(platform, settings, output, options.run.settings);
  const std::vector<std::string> roots =
      options.roots.empty() ? std::vector<std::string>{"."} : options.roots;
  const WalkResult walk = FindRunDirectories(platform.fs, platform.ui, platform.catalogue, roots,
                                             options.recursive, options.run);
  Outcomes outcomes(walk.failed);
  // A directory missing or unreadable has been told already.
  if (!walk.failed && std::all_of(walk.directories.begin(), walk.directories.end(),
                                  [](const RunDirectory& d) { return d.Handled().empty(); })) {
    NoteNoProjectFile(platform, options.run);
  }
  try {
    if (options.jobs <= 1) {
      OneAfterAnother(platform, settings, output, options.run, walk.directories, outcomes);
    } else {
      // Held and prefixed even when only one directory is found, so that what
      // -j prints does not depend on how many there are.
      const int threads = std::min<int>(options.jobs, static_cast<int>(walk.directories.size()));
      SideBySide(platform, held, settings, output, options.run, walk.directories)
          .Run(threads, outcomes);
    }
  } catch (const StreamLost&) {
    // The run stops; what the directories before came to stays told.
  }
  return outcomes.ExitStatus();
}

}  // namespace qorvex
