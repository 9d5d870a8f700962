// A file system put in front of another one (the fake or a real one) that
// passes every call on and, on request, fails chosen calls instead: the Nth
// call of a kind from now on answers an error and never reaches the file
// system behind, so that the file there stays as it was. A close of a file
// being read is the one exception: the file behind is closed first, and then
// the failure reported. A new file whose close or commit fails is dropped
// behind, as a failed close or rename leaves the name as it was.
// It can also hand reads over in small pieces, as a pipe or a slow device may,
// and run a test's action at a chosen call.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/forwarding_file_system.h"

namespace qorvex {

class FaultInjectionFileSystem : public ForwardingFileSystem {
 public:
  // kCommit is the step that puts a closed new file in place of its name,
  // kRewind the one that starts a new file over; kReadAt reads an open file
  // again at an offset, kExamine looks at it; a failed kActualPath gives "",
  // as a look-up that could not be made.
  enum class Op {
    kOpen,
    kRead,
    kCreate,
    kWrite,
    kClose,
    kCommit,
    kReplace,
    kReadAt,
    kExamine,
    kActualPath,
    kRewind,
    kCount
  };

  explicit FaultInjectionFileSystem(FileSystem& target) : ForwardingFileSystem(target) {}

  // The nth (from 1) call of kind `op` from now on fails with `errorNumber`.
  void FailNth(Op op, int n, int errorNumber = kErrDeviceIo);
  // Right before the nth (from 1) call of kind `op` from now on, `action`
  // runs: another program changing a file at a chosen moment of the run.
  void BeforeNth(Op op, int n, std::function<void()> action);
  // Calls of the kind so far, the failed ones included; only a file's first
  // close counts.
  int Calls(Op op) const {
    const std::lock_guard lock(mutex_);
    return calls_[static_cast<int>(op)];
  }
  // The calls that failed on request, with the name of the file.
  const std::vector<std::pair<Op, std::string>>& injected() const { return injected_; }

  // Each read hands over at most `bytes` bytes (0: as many as the file system
  // behind gives), so that lines arrive split across reads.
  void LimitReads(std::size_t bytes) { readLimit_ = bytes; }
  std::size_t readLimit() const { return readLimit_; }

  std::string ActualPath(const std::string& name) override {
    return Step(Op::kActualPath, name).ok() ? ForwardingFileSystem::ActualPath(name)
                                            : std::string();
  }
  std::string FileIdentity(const std::string& name) override {
    ++identities_;
    return ForwardingFileSystem::FileIdentity(name);
  }
  // FileIdentity calls so far: looks at the disk that grow with a run's work.
  int identitiesTaken() const { return identities_; }

  FileStatus OpenForReading(const std::string& name, std::unique_ptr<InputFile>* file) override;
  FileStatus CreateReplacement(const std::string& name, std::unique_ptr<OutputFile>* file) override;
  FileStatus ReplaceContents(const std::string& name, const std::string& contents) override;

  // Counts a call of kind `op` on `name`: the injected failure, or success.
  // Used by the wrapper's own file objects.
  FileStatus Step(Op op, const std::string& name);

 private:
  int calls_[static_cast<int>(Op::kCount)] = {};
  std::map<std::pair<int, int>, int> failures_;  // (op, call number) -> error number
  std::map<std::pair<int, int>, std::function<void()>> actions_;
  std::vector<std::pair<Op, std::string>> injected_;
  std::atomic<std::size_t> readLimit_ = 0;
  std::atomic<int> identities_ = 0;
  mutable std::mutex mutex_;
};

}  // namespace qorvex
