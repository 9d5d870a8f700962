/*
 * Lets a run work in another directory by rewriting names on their way to the base objects. The
 * file system's methods pass their name or pattern through In and hand the result to target(),
 * whose answer goes back unaltered. The launcher joins the directory to the listing's name by
 * itself and leaves the program's name alone.
 */
#include "directories/directory_file_system.h"

#include "text/dos_names.h"

namespace qorvex {

// With directory_ "sub", both "A.TXT" and "C:A.TXT" come to A.TXT in sub, while "\A.TXT" and
// "C:\A.TXT" pass through unchanged.
std::string DirectoryFileSystem::In(const std::string& name) const {
  if (StartsAtRoot(name)) return name;
  // "C:NAME" is NAME in the current directory of drive C, which is the run's.
  return JoinPath(directory_, name.substr(DriveLength(name)));
}

bool DirectoryFileSystem::CanCreateFilesIn(const std::string& directory) {
  return target().CanCreateFilesIn(In(directory));
}

bool DirectoryFileSystem::IsSystemLocation(const std::string& directory) {
  return target().IsSystemLocation(In(directory));
}

FileStatus DirectoryFileSystem::CreateDirectories(const std::string& directory) {
  return target().CreateDirectories(In(directory));
}

FileStatus DirectoryFileSystem::MatchingFiles(const std::string& pattern,
                                              std::vector<std::string>* names) {
  // Only the pattern is rewritten: `names` holds what target() puts there, with directory_ neither
  // added nor removed.
  return target().MatchingFiles(In(pattern), names);
}

FileStatus DirectoryFileSystem::Subdirectories(const std::string& directory,
                                               std::vector<std::string>* names) {
  return target().Subdirectories(In(directory), names);
}

std::string DirectoryFileSystem::DirectoryIdentity(const std::string& name) {
  return target().DirectoryIdentity(In(name));
}

bool DirectoryFileSystem::Exists(const std::string& name) { return target().Exists(In(name)); }

std::string DirectoryFileSystem::FileIdentity(const std::string& name) {
  // Asked with the bare name, files of the same name in two directories would get one identity.
  return target().FileIdentity(In(name));
}

FileStatus DirectoryFileSystem::OpenForReading(const std::string& name,
                                               std::unique_ptr<InputFile>* file) {
  return target().OpenForReading(In(name), file);
}

bool DirectoryFileSystem::IsSpecialEntry(const std::string& name) {
  return target().IsSpecialEntry(In(name));
}

FileStatus DirectoryFileSystem::CreateReplacement(const std::string& name,
                                                  std::unique_ptr<OutputFile>* file) {
  return target().CreateReplacement(In(name), file);
}

FileStatus DirectoryFileSystem::ReplaceContents(const std::string& name,
                                                const std::string& contents) {
  return target().ReplaceContents(In(name), contents);
}

FileStatus DirectoryLauncher::StartProgram(const std::string& program,
                                           const std::string& fileName) {
  // A leading ".\" is dropped before the join, so that ".\A.LST" joins as "A.LST". The view points
  // into fileName, which outlives it.
  const std::string_view name =
      std::string_view(fileName).substr(fileName.starts_with(".\\") ? 2 : 0);
  // A path under "sub" gets "." and a separator in front below; one under "..\sub" already starts
  // with a dot and stays as it is.
  const std::string path = JoinPath(directory_, std::string(name));
  // Spelled from "." as the run spells the listing: a directory named "-x"
  // must not make an option of the argument.
  return base_.StartProgram(
      program, StartsAtRoot(path) || path.starts_with('.') ? path : "." + (kPathSeparator + path));
}

}  // namespace qorvex
