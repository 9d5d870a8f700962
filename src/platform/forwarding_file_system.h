// The base of a file system put in front of another: every call goes on to
// the target unchanged, so that a decorator overrides only the calls it
// changes, and a call added to FileSystem is forwarded here, once. (The
// program launcher has one call, which its one decorator changes, so it needs
// no such base.)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace qorvex {

class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& target) : target_(target) {}

  FileSystem& target() const { return target_; }

  std::string ProgramDirectory() override { return target_.ProgramDirectory(); }
  std::string UserSettingsDirectory() override { return target_.UserSettingsDirectory(); }
  bool CanCreateFilesIn(const std::string& directory) override {
    return target_.CanCreateFilesIn(directory);
  }
  bool IsSystemLocation(const std::string& directory) override {
    return target_.IsSystemLocation(directory);
  }
  FileStatus CreateDirectories(const std::string& directory) override {
    return target_.CreateDirectories(directory);
  }
  FileStatus MatchingFiles(const std::string& pattern, std::vector<std::string>* names) override {
    return target_.MatchingFiles(pattern, names);
  }
  std::string ShownName(const std::string& name) override { return target_.ShownName(name); }
  FileStatus Subdirectories(const std::string& directory,
                            std::vector<std::string>* names) override {
    return target_.Subdirectories(directory, names);
  }
  std::string DirectoryIdentity(const std::string& name) override {
    return target_.DirectoryIdentity(name);
  }
  std::string ActualPath(const std::string& name) override { return target_.ActualPath(name); }
  bool Exists(const std::string& name) override { return target_.Exists(name); }
  std::string FileIdentity(const std::string& name) override { return target_.FileIdentity(name); }
  FileStatus OpenForReading(const std::string& name, std::unique_ptr<InputFile>* file) override {
    return target_.OpenForReading(name, file);
  }
  bool IsSpecialEntry(const std::string& name) override { return target_.IsSpecialEntry(name); }
  FileStatus CreateReplacement(const std::string& name,
                               std::unique_ptr<OutputFile>* file) override {
    return target_.CreateReplacement(name, file);
  }
  FileStatus ReplaceContents(const std::string& name, const std::string& contents) override {
    return target_.ReplaceContents(name, contents);
  }

 private:
  FileSystem& target_;
};

}  // namespace qorvex
