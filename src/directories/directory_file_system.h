// A run in another directory, without changing the process's current
// directory (which all threads share): the file system and the launcher of
// the run see the names of the run's files as if it had started there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forwarding_file_system.h"
#include "platform/program_launcher.h"
#include "text/dos_names.h"

namespace qorvex {

// Relative names start at `directory`; a name that starts at a root (after
// any drive) is the base's own.
class DirectoryFileSystem : public ForwardingFileSystem {
 public:
  DirectoryFileSystem(FileSystem& base, std::string directory)
      : ForwardingFileSystem(base), directory_(std::move(directory)) {}

  bool CanCreateFilesIn(const std::string& directory) override;
  bool IsSystemLocation(const std::string& directory) override;
  FileStatus CreateDirectories(const std::string& directory) override;
  FileStatus MatchingFiles(const std::string& pattern, std::vector<std::string>* names) override;
  FileStatus Subdirectories(const std::string& directory, std::vector<std::string>* names) override;
  std::string DirectoryIdentity(const std::string& name) override;
  std::string ActualPath(const std::string& name) override { return target().ActualPath(In(name)); }
  bool Exists(const std::string& name) override;
  std::string FileIdentity(const std::string& name) override;
  FileStatus OpenForReading(const std::string& name, std::unique_ptr<InputFile>* file) override;
  bool IsSpecialEntry(const std::string& name) override;
  FileStatus CreateReplacement(const std::string& name, std::unique_ptr<OutputFile>* file) override;
  FileStatus ReplaceContents(const std::string& name, const std::string& contents) override;

 private:
  std::string In(const std::string& name) const;

  std::string directory_;
};

// Starts the viewer with the listing's path from the current directory, so
// that it finds the listing wherever the program started.
class DirectoryLauncher : public ProgramLauncher {
 public:
  DirectoryLauncher(ProgramLauncher& base, std::string directory)
      : base_(base), directory_(std::move(directory)) {}
  FileStatus StartProgram(const std::string& program, const std::string& fileName) override;

 private:
  ProgramLauncher& base_;
  std::string directory_;
};

}  // namespace qorvex
