// An in-memory file system in the DOS manner: names compare without regard to
// ASCII letter case and '\' and '/' both separate directories. A plain store
// that records what happened; failures on request come from a
// FaultInjectionFileSystem put in front of it. Directories are entries of
// their own: a name whose directory is missing or is a file cannot be opened,
// created or replaced (error 76), as on a disk; the root and a drive ("C:")
// always exist. Every call may come from any thread, as a run's workers read
// modules while its main thread writes.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace qorvex {

class FakeFileSystem : public FileSystem {
 public:
  FakeFileSystem() { AddParents(programDirectory_ + "\\"); }

  // Adds or replaces a file, with the directories that lead to it; the first
  // spelling of a name is the one listed.
  void AddFile(const std::string& name, std::string contents);
  // A directory entry (with those that lead to it), never listed as a file.
  void AddDirectory(const std::string& name);
  // An entry that is neither a regular file nor a directory (a link, a
  // device, a FIFO): it cannot be read, and a replacement takes its place.
  void AddSpecial(const std::string& name);
  bool HasSpecial(const std::string& name) const;
  void RemoveFile(const std::string& name);
  // Writes `contents` over the existing file `name` itself, as an editor that
  // saves in place does: a handle open on it reads the new bytes and finds
  // the file changed. AddFile() over a name is a rename of a new file over
  // it instead: the handle keeps the old file.
  void RewriteFile(const std::string& name, std::string contents);
  bool HasFile(const std::string& name) const;
  std::string Contents(const std::string& name) const;
  void SetProgramDirectory(std::string dir) {
    const std::lock_guard lock(mutex_);
    programDirectory_ = std::move(dir);
    AddParents(programDirectory_ + "\\");
  }
  void SetUserSettingsDirectory(std::string dir) {
    const std::lock_guard lock(mutex_);
    userSettingsDirectory_ = std::move(dir);
  }
  // No file can be created or replaced directly in `directory`, as in a
  // program directory the user may not write to.
  void LockDirectory(const std::string& directory) {
    const std::lock_guard lock(mutex_);
    locked_.insert(Key(directory));
  }
  // `directory` is where the system installs programs (/usr/bin, Program Files).
  void MarkSystemLocation(const std::string& directory) {
    const std::lock_guard lock(mutex_);
    system_.insert(Key(directory));
  }
  bool HasDirectory(const std::string& name) const;
  // Every opening of `name` for reading fails, as for a locked file; for a
  // directory, every opening of a file in it.
  void Deny(const std::string& name, int errorNumber) {
    const std::lock_guard lock(mutex_);
    denied_[Key(name)] = errorNumber;
  }
  // Reading the files of `directory` fails (MatchingFiles), as when a
  // directory's entries cannot be read to their end; its subdirectories are
  // still given.
  void FailListing(const std::string& directory, int errorNumber) {
    const std::lock_guard lock(mutex_);
    unlisted_[Key(directory)] = errorNumber;
  }

  int OpenHandles() const { return openHandles_; }
  const std::vector<std::string>& created() const { return created_; }
  // New files created for replacement that have not been put in place yet.
  int PendingReplacements() const { return pending_; }

  std::string ProgramDirectory() override {
    const std::lock_guard lock(mutex_);
    return programDirectory_;
  }
  FileStatus MatchingFiles(const std::string& pattern, std::vector<std::string>* names) override;
  // Directories are those added and those that files lie in; Deny() makes
  // one unreadable.
  FileStatus Subdirectories(const std::string& directory, std::vector<std::string>* names) override;
  std::string DirectoryIdentity(const std::string& name) override;
  std::string UserSettingsDirectory() override {
    const std::lock_guard lock(mutex_);
    return userSettingsDirectory_;
  }
  bool CanCreateFilesIn(const std::string& directory) override;
  bool IsSystemLocation(const std::string& directory) override {
    const std::lock_guard lock(mutex_);
    return system_.count(Key(directory)) != 0;
  }
  FileStatus CreateDirectories(const std::string& directory) override;
  // Its names are plain CP932 texts.
  std::string ShownName(const std::string& name) override { return name; }
  // The first spelling of the file, '/' between its parts, "." and "x\\.."
  // left out (the fake has no links).
  std::string ActualPath(const std::string& name) override;
  bool Exists(const std::string& name) override;
  std::string FileIdentity(const std::string& name) override;
  FileStatus OpenForReading(const std::string& name, std::unique_ptr<InputFile>* file) override;
  bool IsSpecialEntry(const std::string& name) override;
  FileStatus CreateReplacement(const std::string& name, std::unique_ptr<OutputFile>* file) override;
  FileStatus ReplaceContents(const std::string& name, const std::string& contents) override;

  // The bytes of one file, shared by its entry and the handles open on it.
  struct FileData {
    std::string bytes;
    std::int64_t rewrites = 0;  // the file's modification time
  };

  // Used by the fake's own file objects.
  std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(mutex_); }
  void HandleClosed() { --openHandles_; }
  // Puts `contents` in place of `name`, or drops a new file.
  void Commit(const std::string& name, std::shared_ptr<FileData> contents);
  void ReplacementDropped() { --pending_; }

 private:
  struct Entry {
    std::string spelling;
    std::shared_ptr<FileData> contents;  // null for a directory or a special entry
    bool special = false;
  };
  static std::string Key(const std::string& name);
  // The directories that lead to `name`, as entries.
  void AddParents(const std::string& name);
  // A failure when the directory part of `name` is missing or is a file.
  FileStatus CheckDirectory(const std::string& name) const;
  // The error number a Deny() gives `name`, or 0.
  int DeniedError(const std::string& name) const;
  // A failure when `name` lies directly in a locked directory.
  FileStatus CheckNotLocked(const std::string& name) const;

  std::map<std::string, Entry> entries_;
  std::string programDirectory_ = "C:\\QORVEX";
  std::string userSettingsDirectory_;
  std::set<std::string> locked_;
  std::set<std::string> system_;
  std::vector<std::string> created_;
  std::map<std::string, int> denied_;
  std::map<std::string, int> unlisted_;  // by DirectoryPrefix of the key
  std::atomic<int> openHandles_ = 0;
  std::atomic<int> pending_ = 0;
  // Recursive: calls build on one another (Exists on HasFile).
  mutable std::recursive_mutex mutex_;
};

}  // namespace qorvex
