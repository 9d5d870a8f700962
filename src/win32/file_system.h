// The file system of Windows through the wide ("W") calls. Names are CP932 in
// the program and UTF-16 at the boundary, converted with code page 932 alone.
// Windows itself takes the DOS-style names of the core as they are: '\'
// separates directories, drive prefixes and letter case mean what they mean
// to the program.
//
// A file whose long name has no CP932 form is listed by its short (8.3) name,
// as Windows gives such names to programs that know only a code page; the
// short name opens the same file. Only disk files count as files: the devices
// that Windows opens under names such as NUL, COM1 or nul.bas are neither
// listed nor read nor written.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "win32/encoding.h"

namespace qorvex {

class Catalogue;

class Win32FileSystem : public FileSystem {
 public:
  // The two failures whose reason is the program's own (errors.h) are worded
  // by `catalogue`, which outlives the file system.
  explicit Win32FileSystem(const Catalogue& catalogue) : catalogue_(catalogue) {}

  // The directory of qorvex.exe (GetModuleFileNameW).
  std::string ProgramDirectory() override;
  // %APPDATA%\qorvex (the roaming application data folder).
  std::string UserSettingsDirectory() override;
  // Windows says whether a file may be created only by creating one, so a
  // hidden probe file is made and deleted again.
  bool CanCreateFilesIn(const std::string& directory) override;
  // Program Files, or Program Files (x86), or a folder within.
  bool IsSystemLocation(const std::string& directory) override;
  FileStatus CreateDirectories(const std::string& directory) override;
  // The directory is listed whole and filtered with the program's own rule:
  // FindFirstFileW would also match names through their short forms, so that
  // "*.mak" found c.make.
  FileStatus MatchingFiles(const std::string& pattern, std::vector<std::string>* names) override;
  // Junctions and directory links are reparse points, which are no
  // subdirectories.
  FileStatus Subdirectories(const std::string& directory, std::vector<std::string>* names) override;
  // The volume's serial number and the file index.
  std::string DirectoryIdentity(const std::string& name) override;
  std::string ShownName(const std::string& name) override { return ShownText(name); }
  // Each part's spelling from a listing of its directory (FindFirstFileW).
  std::string ActualPath(const std::string& name) override;
  bool Exists(const std::string& name) override;
  std::string FileIdentity(const std::string& name) override;
  FileStatus OpenForReading(const std::string& name, std::unique_ptr<InputFile>* file) override;
  // A directory, a reparse point (a symbolic link, a junction) or a device.
  bool IsSpecialEntry(const std::string& name) override;
  // A new file beside the old one, renamed over it by its handle: with POSIX
  // semantics where Windows has them, so that a file that other programs
  // hold open is replaced too, else plainly, else (the old file held open)
  // copied over it once complete. A read-only file is refused before
  // anything is written.
  FileStatus CreateReplacement(const std::string& name, std::unique_ptr<OutputFile>* file) override;
  FileStatus ReplaceContents(const std::string& name, const std::string& contents) override;

 private:
  const Catalogue& catalogue_;
};

}  // namespace qorvex
