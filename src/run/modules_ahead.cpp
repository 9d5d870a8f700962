#include "run/modules_ahead.h"

#include <algorithm>
#include <system_error>

#include "channels/file_failure.h"
#include "channels/line_input.h"
#include "platform/file_system.h"

namespace qorvex {
namespace {

// Small modules are claimed many at a time, so that a project of thousands
// of ten-line modules costs a few handoffs between threads, not one each; a
// claim aims at this much to read.
constexpr std::size_t kClaimBytes = 256 * 1024;
constexpr std::size_t kMostClaimed = 64;

// Thrown by the sink when a module selects more than the claim may hold.
struct TooLarge {};

// Records the lines and stops the scan once they pass `room`.
template <typename Lines>
class CappedLines : public SelectedLineSink {
 public:
  CappedLines(Lines& lines, std::size_t room) : lines_(lines), room_(room) {}
  void BeginLine(long long lineNumber) override {
    lines_.BeginLine(lineNumber);
    Check();
  }
  void LinePart(std::string_view bytes) override {
    // Checked before: a 512 MiB line must never be held, even for a moment.
    if (lines_.size() + bytes.size() > room_) throw TooLarge{};
    lines_.LinePart(bytes);
    Check();
  }
  void EndLine() override {
    lines_.EndLine();
    Check();
  }
  // A whole line is at most a block: held for a moment, then checked.
  void Line(long long lineNumber, std::string_view bytes) override {
    lines_.Line(lineNumber, bytes);
    Check();
  }

 private:
  void Check() const {
    if (lines_.size() > room_) throw TooLarge{};
  }
  Lines& lines_;
  std::size_t room_;
};

}  // namespace

// One thread's reading: its buffer is allocated once for every module it
// reads.
class ModulesAhead::Worker {
 public:
  explicit Worker(ModulesAhead& ahead) : ahead_(ahead), input_(nullptr) {}

  void Run() {
    std::size_t average = 0;
    for (;;) {
      const Claim claim = ahead_.Take(average);
      if (claim.first == claim.end) return;
      std::size_t held = 0;
      std::size_t read = 0;
      std::size_t opened = 0;
      for (std::size_t k = claim.first; k < claim.end && !ahead_.stop_.load(); ++k) {
        ModuleRead& module = ahead_.reads_[k];
        const std::size_t room = held < ahead_.share_ ? ahead_.share_ - held : 0;
        read += Read(ahead_.modules_[k], room, module);
        if (module.found != ModuleRead::Found::kMissing) ++opened;
        module.held = module.selected.size() + module.listed.size();
        held += module.held;
      }
      // Missing modules say nothing of the size of the others.
      if (opened > 0) average = std::max<std::size_t>(1, read / opened);
      ahead_.Finish(claim, held);
    }
  }

 private:
  // As the writing thread would find the module at its turn; answers the
  // bytes read.
  std::size_t Read(const std::string& name, std::size_t room, ModuleRead& module) {
    std::unique_ptr<InputFile> file;
    if (!ahead_.fs_.OpenForReading(name, &file).ok()) {
      module.found = ModuleRead::Found::kMissing;
      return 0;
    }
    input_.Reopen(std::move(file));
    std::size_t read = 0;
    try {
      bool atEnd = false;
      if (!input_.AtEnd(&atEnd)) EndOnFailure(FileAction::kRead, name, input_.failure());
      if (atEnd) {
        EndOnFailure(FileAction::kClose, name, input_.Close());
        return 0;
      }
      if (static_cast<unsigned char>(input_.Buffered()[0]) >= kLowestBinaryFirstByte) {
        module.found = ModuleRead::Found::kBinary;
        const FileStatus closed = input_.Close();
        if (!closed.ok()) {
          try {
            EndOnFailure(FileAction::kClose, name, closed);
          } catch (...) {
            module.failure = std::current_exception();
          }
        }
        return 0;
      }
      if (ahead_.listing_) {
        module.listed.Start(name, ahead_.width_.load(std::memory_order_relaxed));
        CappedLines sink(module.listed, room);
        module.lines = LineScan(name, input_, ahead_.selection_, sink).Run();
      } else {
        CappedLines sink(module.selected, room);
        module.lines = LineScan(name, input_, ahead_.selection_, sink).Run();
      }
      read = static_cast<std::size_t>(input_.Offset());
      EndOnFailure(FileAction::kClose, name, input_.Close());
      return read;
    } catch (const TooLarge&) {
      module.found = ModuleRead::Found::kTooLarge;
      read = static_cast<std::size_t>(input_.Offset());
    } catch (...) {
      module.found = ModuleRead::Found::kFailed;
      module.failure = std::current_exception();
    }
    input_.Close();  // input only: nothing can be lost
    module.selected.Clear();
    module.listed.Clear();
    module.lines = 0;
    return read;
  }

  ModulesAhead& ahead_;
  LineInput input_;
};

ModulesAhead::ModulesAhead(FileSystem& fs, std::span<const std::string> modules,
                           const LineSelection& selection, bool listing, int threads,
                           std::size_t budget, HeldBytesMeter* meter)
    : fs_(fs),
      modules_(modules),
      selection_(selection),
      listing_(listing),
      budget_(budget),
      // Half the budget is for what the workers read at once, half for what
      // waits for the writer.
      share_(budget / (2 * static_cast<std::size_t>(threads))),
      meter_(meter),
      reads_(modules.size()) {
  // The first worker starts the others: starting a thread maps its stack,
  // which waits while the threads already reading take page faults, and the
  // writing thread would wait with it before its first module.
  try {
    first_ = std::thread([this, threads] { StartOthersAndWork(threads - 1); });
  } catch (const std::system_error&) {
    // The system gives no thread (a limit of processes): the caller reads
    // the modules itself.
  }
}

void ModulesAhead::StartOthersAndWork(int others) {
  std::vector<std::thread> started;
  started.reserve(static_cast<std::size_t>(others));
  try {
    for (int i = 0; i < others && !stop_.load(); ++i) started.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // No more threads to be had: those started do the work.
  }
  Work();
  for (std::thread& t : started) t.join();
}

ModulesAhead::~ModulesAhead() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  room_.notify_all();
  if (first_.joinable()) first_.join();
}

void ModulesAhead::Work() { Worker(*this).Run(); }

ModulesAhead::Claim ModulesAhead::Take(std::size_t averageBytes) {
  std::unique_lock lock(mutex_);
  // Only what is read and waits for the writer counts: a claim holds at most
  // its share while it reads. The modules before the one the writer waits
  // for are all taken, and none after it is read yet, so that claim always
  // finds the budget free.
  const auto mayClaim = [&] {
    return stop_.load() || next_ == reads_.size() || finished_.load() + share_ <= budget_ / 2;
  };
  if (!mayClaim()) {
    // Counted before the budget is looked at again, so either the writer
    // sees this worker waiting or the worker sees the bytes given back.
    ++waitingForRoom_;
    room_.wait(lock, mayClaim);
    --waitingForRoom_;
  }
  if (stop_.load() || next_ == reads_.size()) return {};
  const std::size_t count =
      averageBytes == 0 ? 1 : std::clamp<std::size_t>(kClaimBytes / averageBytes, 1, kMostClaimed);
  Claim claim{next_, std::min(reads_.size(), next_ + count)};
  next_ = claim.end;
  // One claim at a time: another waiting worker may find room too.
  if (waitingForRoom_.load() > 0) room_.notify_one();
  return claim;
}

void ModulesAhead::Finish(const Claim& claim, std::size_t held) {
  const std::size_t now = finished_.fetch_add(held) + held;
  {
    const std::lock_guard lock(mutex_);
    for (std::size_t k = claim.first; k < claim.end; ++k) {
      reads_[k].ready.store(true, std::memory_order_release);
    }
    if (writerWaits_) ready_.notify_one();
  }
  if (meter_ != nullptr) {
    std::size_t most = meter_->most.load();
    while (now > most && !meter_->most.compare_exchange_weak(most, now)) {
    }
  }
}

ModuleRead& ModulesAhead::Await(std::size_t k) {
  ModuleRead& module = reads_[k];
  if (!module.ready.load(std::memory_order_acquire)) {
    std::unique_lock lock(mutex_);
    writerWaits_ = true;
    ready_.wait(lock, [&] { return module.ready.load(std::memory_order_acquire); });
    writerWaits_ = false;
  }
  return module;
}

void ModulesAhead::Done(std::size_t k) {
  ModuleRead& module = reads_[k];
  finished_ -= module.held;
  module.selected.Clear();
  module.listed.Clear();
  if (waitingForRoom_.load() > 0) {
    const std::lock_guard lock(mutex_);
    room_.notify_one();
  }
}

}  // namespace qorvex
