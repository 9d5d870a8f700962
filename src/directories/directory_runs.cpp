#include "directories/directory_runs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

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

// The standard output of directories side by side. The directory whose turn
// it is writes straight through; the others hold what they write, together
// at most the limit, and a writer that finds no room waits inside its write
// until its turn. The directory in turn never waits on another (a handing
// over waits only on the main thread's write), so no wait can close a circle,
// and nothing is cut: every held byte goes out or the run stops.
class OutputTurns {
 public:
  OutputTurns(ByteSink& out, std::size_t count, std::size_t limit,
              std::atomic<std::size_t>* mostHeld)
      : out_(out), limit_(limit), mostHeld_(mostHeld) {
    for (std::size_t k = 0; k < count; ++k) sinks_.push_back(std::make_unique<Sink>(*this));
  }

  ByteSink& For(std::size_t k) { return *sinks_[k]; }

  // Directory k's turn: what it holds goes out, and from then on its writes
  // go straight through. Called on the main thread, which then writes
  // nothing until that directory is done, not even on the error stream (tied
  // to the output, it would flush it from under the writer). A lost write
  // throws StreamLost, and the caller ends the turns.
  void BeginTurn(std::size_t k) {
    Sink& sink = *sinks_[k];
    std::vector<std::string> pieces;
    {
      std::lock_guard lock(mutex_);
      pieces = std::exchange(sink.held, {});
      for (const std::string& piece : pieces) held_ -= piece.size();
      sink.state = State::kHandingOver;
    }
    changed_.notify_all();
    for (std::string& piece : pieces) {
      out_.Write(piece);
      std::string().swap(piece);  // its memory goes as it goes out
    }
    {
      std::lock_guard lock(mutex_);
      sink.state = State::kOwnTurn;
    }
    changed_.notify_all();
  }

  // No turn comes any more (the run stops): what is held and what is still
  // written is dropped, and no writer waits.
  void EndTurns() {
    {
      std::lock_guard lock(mutex_);
      for (const std::unique_ptr<Sink>& sink : sinks_) {
        sink->state = State::kDropped;
        std::vector<std::string>().swap(sink->held);
      }
      held_ = 0;
    }
    changed_.notify_all();
  }

 private:
  enum class State { kHeld, kHandingOver, kOwnTurn, kDropped };

  class Sink : public ByteSink {
   public:
    explicit Sink(OutputTurns& turns) : turns_(turns) {}

    void Write(std::string_view bytes) override {
      while (!straight_ && !bytes.empty()) {
        std::unique_lock lock(turns_.mutex_);
        turns_.changed_.wait(lock, [&] {
          return state != State::kHandingOver &&
                 (state != State::kHeld || turns_.held_ < turns_.limit_);
        });
        if (state == State::kDropped) return;
        if (state == State::kOwnTurn) {
          straight_ = true;
          break;
        }
        // A long write is held as far as there is room; the rest waits.
        const std::size_t part = std::min(bytes.size(), turns_.limit_ - turns_.held_);
        Hold(bytes.substr(0, part));
        turns_.held_ += part;
        if (turns_.mostHeld_ != nullptr && turns_.held_ > turns_.mostHeld_->load()) {
          turns_.mostHeld_->store(turns_.held_);
        }
        bytes.remove_prefix(part);
      }
      if (straight_) turns_.out_.Write(bytes);
    }
    // Held bytes have nothing to hand on before their turn.
    void Flush() override {
      if (straight_) turns_.out_.Flush();
    }

    // Under the turns' mutex.
    State state = State::kHeld;
    // In pieces of a fixed size, so that what is held costs its bytes: a
    // string grown to the limit would copy itself on the way and leave
    // twice the limit in use.
    std::vector<std::string> held;

   private:
    static constexpr std::size_t kPiece = 64 * 1024;

    // Under the turns' mutex.
    void Hold(std::string_view bytes) {
      while (!bytes.empty()) {
        if (held.empty() || held.back().size() == kPiece) {
          held.emplace_back();
          held.back().reserve(kPiece);
        }
        const std::size_t room = std::min(bytes.size(), kPiece - held.back().size());
        held.back().append(bytes.substr(0, room));
        bytes.remove_prefix(room);
      }
    }

    OutputTurns& turns_;
    bool straight_ = false;  // the writer's own: its turn has come
  };

  ByteSink& out_;
  const std::size_t limit_;
  std::atomic<std::size_t>* const mostHeld_;
  std::vector<std::unique_ptr<Sink>> sinks_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t held_ = 0;  // by every sink together
};

}  // namespace

int ThreadsForDirectory(const RunOptions& run, std::size_t left, int jobs) {
  if (run.cores == 0 || left == 0 || left >= static_cast<std::size_t>(jobs)) return run.threads;
  const int share = run.cores / static_cast<int>(left);
  return std::max(run.threads, std::min(kMostReadersByDefault, share));
}

namespace {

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
// its questions come answered. The main thread prints each directory's
// messages whole, in the order of the directories, as soon as that directory
// is done, so that the output is the same whatever the timing; the standard
// output takes turns in the same order (OutputTurns).
class SideBySide {
 public:
  SideBySide(Platform platform, HeldLogs& held, Settings& settings, RunOutput& output,
             const RunOptions& options, const std::vector<RunDirectory>& directories,
             const SideBySideMeans& means)
      : platform_(platform),
        settings_(settings),
        output_(output),
        options_(options),
        means_(means),
        turns_(platform.out, directories.size(), means.heldOutputLimit, means.mostHeld) {
    int projectsBefore = 0;
    for (const RunDirectory& directory : directories) {
      const std::string shown = platform.fs.ShownName(directory.path);
      jobs_.push_back({&directory, shown, projectsBefore, held.For(shown), {}, false, false});
      projectsBefore += static_cast<int>(directory.Handled().size());
    }
  }

  void Run(int threadCount, Outcomes& outcomes) {
    jobCount_ = threadCount;  // before any thread reads it
    std::vector<std::thread> threads;
    try {
      for (int i = 0; i < threadCount; ++i)
        threads.push_back(means_.startThread([this] { Work(); }));
    } catch (const std::system_error&) {
      NoteFewerThreads(threadCount, threads.size());
    } catch (const std::bad_alloc&) {
      // The thread's own state is allocated too, and an address-space limit
      // may refuse that rather than the stack.
      NoteFewerThreads(threadCount, threads.size());
    }
    const bool onMainThread = threads.empty();
    try {
      PrintInOrder(outcomes, onMainThread);
    } catch (...) {
      // No directory starts after it; those running end theirs, their output
      // dropped.
      EndAll(threads);
      throw;
    }
    EndAll(threads);
  }

 private:
  // Told once, before any directory's output: the run goes on with the
  // threads there are, or on the main thread when there is none.
  void NoteFewerThreads(int asked, std::size_t started) {
    const std::size_t atOnce = std::max<std::size_t>(started, 1);
    platform_.ui.Report(platform_.catalogue.Lines(
        Message(MessageId::kFewerThreads, {std::to_string(asked), std::to_string(atOnce)})));
  }

  void EndAll(std::vector<std::thread>& threads) {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    turns_.EndTurns();
    for (std::thread& t : threads) t.join();
  }

  void PrintInOrder(Outcomes& outcomes, bool onMainThread) {
    for (std::size_t k = 0; k < jobs_.size(); ++k) {
      // Where the output is for tools, the error stream is for the reports alone.
      if (output_.ShowsProgress()) {
        platform_.log.NoteDirectory(jobs_[k].shown);
        platform_.log.SetProgressText(platform_.catalogue.Text(MessageId::kRunning));
      }
      turns_.BeginTurn(k);
      if (onMainThread) {
        if (Job* job = Next()) RunJob(*job);
      }
      if (!WaitFor(k)) break;
      Job& job = jobs_[k];
      if (job.lost) throw StreamLost{};
      RunLog& log = job.held->log();
      ReportEnd([&](const std::vector<std::string>& lines) { log.NoteNotice(lines); },
                platform_.catalogue, "", job.outcome.messages);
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
    RunOutcome outcome;
    bool lost;  // the standard output lost a write of it
    bool done;
  };

  // The next directory to run, taken; none when the run has stopped or all
  // are taken.
  Job* Next() {
    std::lock_guard lock(mutex_);
    if (stop_ || next_ == jobs_.size()) return nullptr;
    return &jobs_[next_++];
  }

  void Work() {
    while (Job* job = Next()) RunJob(*job);
  }

  void RunJob(Job& job) {
    RunLog& log = job.held->log();
    YesUserInterface ui(platform_.ui, log);
    const std::size_t k = static_cast<std::size_t>(&job - jobs_.data());
    const Platform platform{platform_.fs,  platform_.profile,  ui, log, platform_.launcher,
                            turns_.For(k), platform_.catalogue};
    RunOptions options = options_;
    options.threads = ThreadsForDirectory(options_, jobs_.size() - k, jobCount_);
    RunOutcome outcome;
    bool lost = false;
    try {
      outcome = RunIn(platform, *job.directory, job.projectsBefore, settings_, output_, options);
    } catch (const StreamLost&) {
      // The main thread stops the run when this directory's turn comes.
      lost = true;
    }
    {
      std::lock_guard lock(mutex_);
      // Cancel, or a lost output, stops the whole run: no directory starts after it.
      if (lost || outcome.exitStatus == kExitCancelled) stop_ = true;
      job.outcome = std::move(outcome);
      job.lost = lost;
      job.done = true;
    }
    done_.notify_all();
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
  const SideBySideMeans& means_;
  int jobCount_ = 1;  // the threads asked for
  OutputTurns turns_;
  std::vector<Job> jobs_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::size_t next_ = 0;
  bool stop_ = false;
};

}  // namespace

int RunDirectories(Platform platform, HeldLogs& held, Settings& settings, RunOutput& output,
                   const DirectoryRunOptions& options, const SideBySideMeans& means) {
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
      SideBySide(platform, held, settings, output, options.run, walk.directories, means)
          .Run(threads, outcomes);
    }
  } catch (const StreamLost&) {
    // The run stops; what the directories before came to stays told.
  }
  return outcomes.ExitStatus();
}

}  // namespace qorvex
