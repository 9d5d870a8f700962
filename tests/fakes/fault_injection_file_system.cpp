/*
 * Puts counted steps in front of another file system, so that a chosen call can fail or set off an
 * action first. Step is the gate: it counts calls by kind of operation, across all names, and a
 * call goes on to the target only when it returns OK. Opened files are wrapped so that their
 * reads, writes and closes pass the same gate. The wrappers keep a reference to the file system,
 * which must outlive them.
 */
#include "fakes/fault_injection_file_system.h"

#include <algorithm>

namespace qorvex {
namespace {

using Op = FaultInjectionFileSystem::Op;

// A close reaches the file behind in any case; only the first one counts, as
// a second close of a file does nothing.
FileStatus CloseOnce(FaultInjectionFileSystem& fs, const std::string& name, bool& closed,
                     FileStatus behind) {
  if (closed) return behind;
  closed = true;
  FileStatus injected = fs.Step(Op::kClose, name);
  // The injected failure wins over the result of the real close.
  return injected.ok() ? behind : injected;
}

class FaultInjectionInput : public InputFile {
 public:
  FaultInjectionInput(FaultInjectionFileSystem& fs, std::string name,
                      std::unique_ptr<InputFile> target)
      : fs_(fs), name_(std::move(name)), target_(std::move(target)) {}
  FileStatus Read(char* buffer, std::size_t size, std::size_t* got) override {
    *got = 0;
    FileStatus s = fs_.Step(Op::kRead, name_);
    if (!s.ok()) return s;
    // A limit of 0 means none. With a limit of 4, a request for 10 bytes is passed on as 4, so the
    // caller has to cope with short reads.
    if (fs_.readLimit() != 0) size = std::min(size, fs_.readLimit());
    return target_->Read(buffer, size, got);
  }
  FileStatus ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                    std::size_t* got) override {
    *got = 0;
    FileStatus s = fs_.Step(Op::kReadAt, name_);
    if (!s.ok()) return s;
    if (fs_.readLimit() != 0) size = std::min(size, fs_.readLimit());
    return target_->ReadAt(offset, buffer, size, got);
  }
  FileStatus Examine(FileVersion* version) override {
    FileStatus s = fs_.Step(Op::kExamine, name_);
    return s.ok() ? target_->Examine(version) : s;
  }
  // The argument is evaluated before CloseOnce runs, so the target is closed even when a failure
  // is injected.
  FileStatus Close() override { return CloseOnce(fs_, name_, closed_, target_->Close()); }

 private:
  FaultInjectionFileSystem& fs_;
  std::string name_;
  std::unique_ptr<InputFile> target_;
  bool closed_ = false;
};

class FaultInjectionOutput : public OutputFile {
 public:
  FaultInjectionOutput(FaultInjectionFileSystem& fs, std::string name,
                       std::unique_ptr<OutputFile> target)
      : fs_(fs), name_(std::move(name)), target_(std::move(target)) {}
  // An output dropped without Close is abandoned; after a Close, even a failed one, this does
  // nothing.
  ~FaultInjectionOutput() override { Abandon(); }
  FileStatus Write(const char* data, std::size_t size) override {
    FileStatus s = fs_.Step(Op::kWrite, name_);
    return s.ok() ? target_->Write(data, size) : s;
  }
  FileStatus Rewind() override {
    FileStatus s = fs_.Step(Op::kRewind, name_);
    return s.ok() ? target_->Rewind() : s;
  }
  FileStatus Close() override {
    if (closed_) return {};
    // Set before the steps, so that a failed Close is final: a later Close returns OK and the
    // destructor does not abandon the target twice.
    closed_ = true;
    FileStatus s = fs_.Step(Op::kClose, name_);
    // Commit is counted only when the close step passed. A failure of either sends the target to
    // Abandon, never to its Close.
    if (s.ok()) s = fs_.Step(Op::kCommit, name_);
    if (!s.ok()) {
      target_->Abandon();
      return s;
    }
    return target_->Close();
  }
  void Abandon() override {
    if (closed_) return;
    closed_ = true;
    target_->Abandon();
  }

 private:
  FaultInjectionFileSystem& fs_;
  std::string name_;
  std::unique_ptr<OutputFile> target_;
  bool closed_ = false;
};

}  // namespace

void FaultInjectionFileSystem::FailNth(Op op, int n, int errorNumber) {
  const std::lock_guard lock(mutex_);
  // `n` counts from now: after 3 calls of `op`, an `n` of 2 sets the failure for call 5. An `n` of
  // 0 or less names a call already past and never fires.
  failures_[{static_cast<int>(op), calls_[static_cast<int>(op)] + n}] = errorNumber;
}

void FaultInjectionFileSystem::BeforeNth(Op op, int n, std::function<void()> action) {
  const std::lock_guard lock(mutex_);
  actions_[{static_cast<int>(op), calls_[static_cast<int>(op)] + n}] = std::move(action);
}

FileStatus FaultInjectionFileSystem::Step(Op op, const std::string& name) {
  std::function<void()> action;
  int failure = 0;
  {
    const std::lock_guard lock(mutex_);
    // Failed calls count too, so a retry after an injected failure is the next number.
    const int count = ++calls_[static_cast<int>(op)];
    if (auto it = actions_.find({static_cast<int>(op), count}); it != actions_.end()) {
      action = std::move(it->second);
    }
    if (auto it = failures_.find({static_cast<int>(op), count}); it != failures_.end()) {
      injected_.emplace_back(op, name);
      failure = it->second;
    }
  }
  // Outside the lock: the action may call the file system again.
  if (action) action();
  // When an action and a failure are set for the same call, the action runs first and the call
  // still fails.
  if (failure != 0) return FileStatus::Failure(name, failure, "injected failure");
  return {};
}

FileStatus FaultInjectionFileSystem::OpenForReading(const std::string& name,
                                                    std::unique_ptr<InputFile>* file) {
  FileStatus s = Step(Op::kOpen, name);
  if (!s.ok()) return s;
  std::unique_ptr<InputFile> behind;
  s = target().OpenForReading(name, &behind);
  // `*file` is set only on success; a failure injected or from the target leaves it as it was.
  if (s.ok()) *file = std::make_unique<FaultInjectionInput>(*this, name, std::move(behind));
  return s;
}

FileStatus FaultInjectionFileSystem::CreateReplacement(const std::string& name,
                                                       std::unique_ptr<OutputFile>* file) {
  FileStatus s = Step(Op::kCreate, name);
  if (!s.ok()) return s;
  std::unique_ptr<OutputFile> behind;
  s = target().CreateReplacement(name, &behind);
  if (s.ok()) *file = std::make_unique<FaultInjectionOutput>(*this, name, std::move(behind));
  return s;
}

FileStatus FaultInjectionFileSystem::ReplaceContents(const std::string& name,
                                                     const std::string& contents) {
  // Counts as a single replace step here, with no create, write or close steps of its own.
  FileStatus s = Step(Op::kReplace, name);
  return s.ok() ? target().ReplaceContents(name, contents) : s;
}

}  // namespace qorvex
