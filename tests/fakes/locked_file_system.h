// A file system that threads may share: every call, and every call on a file
// it opened, goes on to the target under one lock, so that a plain fake can
// serve directories run side by side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/forwarding_file_system.h"

namespace qorvex {

// Serialises access to a target file system by sending each overridden method through Locked,
// which holds mutex_ for exactly one target call. Files the target opens come back wrapped in
// Input or Output, which take that same mutex for their own calls and for their destruction. The
// lock covers single calls only: between an Exists and the OpenForReading that follows it, another
// thread may change the target. The wrapper must outlive the files it handed out, since they refer
// to its mutex, and code that uses the target directly bypasses the lock.
class LockedFileSystem : public ForwardingFileSystem {
 public:
  explicit LockedFileSystem(FileSystem& target) : ForwardingFileSystem(target) {}

  std::string ProgramDirectory() override { return Locked(&FileSystem::ProgramDirectory); }
  std::string UserSettingsDirectory() override {
    return Locked(&FileSystem::UserSettingsDirectory);
  }
  bool CanCreateFilesIn(const std::string& directory) override {
    return Locked(&FileSystem::CanCreateFilesIn, directory);
  }
  bool IsSystemLocation(const std::string& directory) override {
    return Locked(&FileSystem::IsSystemLocation, directory);
  }
  FileStatus CreateDirectories(const std::string& directory) override {
    return Locked(&FileSystem::CreateDirectories, directory);
  }
  FileStatus MatchingFiles(const std::string& pattern, std::vector<std::string>* names) override {
    return Locked(&FileSystem::MatchingFiles, pattern, names);
  }
  std::string ShownName(const std::string& name) override {
    return Locked(&FileSystem::ShownName, name);
  }
  FileStatus Subdirectories(const std::string& directory,
                            std::vector<std::string>* names) override {
    return Locked(&FileSystem::Subdirectories, directory, names);
  }
  std::string DirectoryIdentity(const std::string& name) override {
    return Locked(&FileSystem::DirectoryIdentity, name);
  }
  std::string ActualPath(const std::string& name) override {
    return Locked(&FileSystem::ActualPath, name);
  }
  bool Exists(const std::string& name) override { return Locked(&FileSystem::Exists, name); }
  std::string FileIdentity(const std::string& name) override {
    return Locked(&FileSystem::FileIdentity, name);
  }
  FileStatus OpenForReading(const std::string& name, std::unique_ptr<InputFile>* file) override {
    std::unique_ptr<InputFile> opened;
    const FileStatus status = Locked(&FileSystem::OpenForReading, name, &opened);
    // Locked has returned by now, so the mutex is free. That matters when *file still holds an
    // earlier Input of this wrapper: the assignment destroys it, and its destructor takes the same
    // non-recursive mutex. When the target gave no file, *file stays as it was.
    if (opened != nullptr) *file = std::make_unique<Input>(mutex_, std::move(opened));
    return status;
  }
  bool IsSpecialEntry(const std::string& name) override {
    return Locked(&FileSystem::IsSpecialEntry, name);
  }
  FileStatus CreateReplacement(const std::string& name,
                               std::unique_ptr<OutputFile>* file) override {
    std::unique_ptr<OutputFile> created;
    const FileStatus status = Locked(&FileSystem::CreateReplacement, name, &created);
    if (created != nullptr) *file = std::make_unique<Output>(mutex_, std::move(created));
    return status;
  }
  FileStatus ReplaceContents(const std::string& name, const std::string& contents) override {
    // The whole replacement is one locked call, whereas between the separate writes to a file from
    // CreateReplacement other threads get their turn.
    return Locked(&FileSystem::ReplaceContents, name, contents);
  }

 private:
  // Params and Args are deduced apart, because the method's parameter types and the arguments'
  // types differ: a const std::string& parameter against a std::string lvalue, for instance. One
  // shared pack would fail to deduce.
  template <typename Result, typename... Params, typename... Args>
  Result Locked(Result (FileSystem::*call)(Params...), Args&&... args) {
    std::lock_guard lock(mutex_);
    // The result is built before the guard lets go, so a returned string is complete before
    // another thread can enter the target.
    return (target().*call)(std::forward<Args>(args)...);
  }

  // The target's file, used and destroyed under the lock.
  template <typename File>
  class Guarded {
   public:
    Guarded(std::mutex& mutex, std::unique_ptr<File> file)
        : mutex_(mutex), file_(std::move(file)) {}
    ~Guarded() {
      // Resetting here, in the body, destroys the file while the guard is held. Left to the
      // member's own destructor, that would happen after the unlock.
      std::lock_guard lock(mutex_);
      file_.reset();
    }
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;

   protected:
    template <typename Result, typename... Params, typename... Args>
    Result Locked(Result (File::*call)(Params...), Args&&... args) {
      std::lock_guard lock(mutex_);
      return (file_.get()->*call)(std::forward<Args>(args)...);
    }

   private:
    std::mutex& mutex_;
    std::unique_ptr<File> file_;
  };

  class Input : public InputFile, Guarded<InputFile> {
   public:
    using Guarded::Guarded;
    FileStatus Read(char* buffer, std::size_t size, std::size_t* got) override {
      return Locked(&InputFile::Read, buffer, size, got);
    }
    FileStatus ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                      std::size_t* got) override {
      return Locked(&InputFile::ReadAt, offset, buffer, size, got);
    }
    FileStatus Examine(FileVersion* version) override {
      return Locked(&InputFile::Examine, version);
    }
    // Closes the target's file but keeps the object, which goes only with this wrapper.
    FileStatus Close() override { return Locked(&InputFile::Close); }
  };

  class Output : public OutputFile, Guarded<OutputFile> {
   public:
    using Guarded::Guarded;
    FileStatus Write(const char* data, std::size_t size) override {
      return Locked(&OutputFile::Write, data, size);
    }
    FileStatus Rewind() override { return Locked(&OutputFile::Rewind); }
    FileStatus Close() override { return Locked(&OutputFile::Close); }
    void Abandon() override { Locked(&OutputFile::Abandon); }
  };

  std::mutex mutex_;
};

}  // namespace qorvex
