// The file system of a POSIX system, reached with the DOS-style names of the
// core: CP932 names are converted to UTF-8, '\' separates directories, a drive
// prefix ("C:") stands for the root, and a name that does not exist as written
// is looked up component by component without regard to ASCII letter case.
// Names it gives carry what has no CP932 form as NameFromNative describes.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace qorvex {

class DeferredCloser;

// The native path that a core name is spelled as, before the letter-case lookup.
std::string NativeSpelling(const std::string& name);

class PosixFileSystem : public FileSystem {
 public:
  // With a `closer`, the old files that replacements take the place of are
  // freed through it, beside the run; without one, inside Close().
  explicit PosixFileSystem(DeferredCloser* closer = nullptr) : closer_(closer) {}

  std::string ProgramDirectory() override;
  FileStatus MatchingFiles(const std::string& pattern, std::vector<std::string>* names) override;
  FileStatus Subdirectories(const std::string& directory, std::vector<std::string>* names) override;
  std::string DirectoryIdentity(const std::string& name) override;
  std::string UserSettingsDirectory() override;
  bool CanCreateFilesIn(const std::string& directory) override;
  // One of the trees where the system installs programs for every user
  // (/usr, /bin, /sbin), or a directory another user owns.
  bool IsSystemLocation(const std::string& directory) override;
  FileStatus CreateDirectories(const std::string& directory) override;
  std::string ShownName(const std::string& name) override;
  std::string ActualPath(const std::string& name) override;
  bool Exists(const std::string& name) override;
  std::string FileIdentity(const std::string& name) override;
  FileStatus OpenForReading(const std::string& name, std::unique_ptr<InputFile>* file) override;
  bool IsSpecialEntry(const std::string& name) override;
  FileStatus CreateReplacement(const std::string& name, std::unique_ptr<OutputFile>* file) override;
  FileStatus ReplaceContents(const std::string& name, const std::string& contents) override;

 private:
  DeferredCloser* closer_;
};

// The native path an existing file of that name has, or the spelling itself
// (with its existing directories resolved) when there is none.
std::string ResolveNative(const std::string& name);

}  // namespace qorvex
