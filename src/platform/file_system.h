// What the core needs of the file system. Names are CP932 byte strings in the
// DOS style of the projects: a backslash separates directories, letter case is
// not significant, and relative names start at the current directory.
//
// Every name the file system gives (MatchingFiles, ProgramDirectory,
// UserSettingsDirectory) leads back to the very entry it came from, byte for
// byte, also after the core has worked on it: folded its ASCII letters, split
// it at backslashes (stepping over double-byte characters), appended "." and
// an extension or "\QORVEX.INI", compared it. A name on the disk that has no
// such CP932 form (é, bytes that are not text in the system's encoding, a
// backslash inside a name) is given in a form of the implementation's own
// that keeps this; such a form is no CP932 text, so the core shows
// ShownName() of it instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_status.h"

namespace qorvex {

// What tells the bytes an open file holds from those it holds after a write:
// a write changes its size or its time of last modification (to the file
// system's resolution), and another file has another identity. A rename of
// another file over its name changes none of them: the open file keeps its
// bytes.
struct FileVersion {
  std::string identity;
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // in the implementation's own unit
  bool operator==(const FileVersion&) const = default;
};

// A file open for sequential reading. Closing happens at the latest when the
// object is destroyed; Close() is there so that its failure can be reported.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to `size` bytes into `buffer`; *got == 0 means the end of the file.
  virtual FileStatus Read(char* buffer, std::size_t size, std::size_t* got) = 0;
  // Reads up to `size` bytes from `offset` of the same open file, whatever
  // its name leads to by now, leaving where Read() goes on as it was;
  // *got == 0 at or past the end of the file.
  virtual FileStatus ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                            std::size_t* got) = 0;
  // The open file's version now.
  virtual FileStatus Examine(FileVersion* version) = 0;
  virtual FileStatus Close() = 0;
};

// A file written to take the place of a name. Its bytes go to a new file
// beside the name, and only Close() puts that file in the name's place, in
// one step: until then the name leads to the earlier file, whole (or to
// nothing). Data handed to Write() may sit in the platform's buffers until
// Close(). Destroyed without Close(), the new file is dropped.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual FileStatus Write(const char* data, std::size_t size) = 0;
  // The next Write() goes to the beginning of the new file again, over what
  // is there, and Close() cuts the file where the last write since then
  // ended: the file is what was written after the last rewind. The bytes
  // stay in the file until that cut, so that writing them again costs no new
  // pages. The name is as it was until Close(). After a failure the caller
  // drops the file.
  virtual FileStatus Rewind() = 0;
  // Stores what was written and puts it in place of the name. After a
  // failure the new file is gone and the name is as it was.
  virtual FileStatus Close() = 0;
  // Drops the new file; the name is as it was. A new file that cannot be
  // removed is left under a name that shows it is the program's, for a later
  // run to remove.
  virtual void Abandon() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The directory that holds the running program, without a trailing
  // separator unless it is the root.
  virtual std::string ProgramDirectory() = 0;

  // The directory where this user's settings of the program belong when the
  // program's own directory is closed to the user (an installed copy); it
  // need not exist yet. "" when the user has none (no home directory).
  virtual std::string UserSettingsDirectory() = 0;

  // Whether the user may create files in the existing directory `name`.
  virtual bool CanCreateFilesIn(const std::string& directory) = 0;

  // Whether `directory` is where the system keeps programs for every user
  // (an installed copy), so that a program there keeps nothing of its own
  // beside itself, whoever runs it, even one who may write there.
  virtual bool IsSystemLocation(const std::string& directory) = 0;

  // Creates `directory` and whichever of its parents are missing; a directory
  // that exists already is success.
  virtual FileStatus CreateDirectories(const std::string& directory) = 0;

  // The regular files whose names match the wildcard that ends `pattern`
  // (`*` and `?`, letter case ignored), in the directory that the rest of
  // `pattern` names ("ORDERS\\*.MAK"), or in the current directory when it
  // names none: the names alone, in byte order, as the directory holds them
  // at the call. An entry whose kind cannot be examined (its directory may be
  // read but not searched) is among them, so that the reading that follows
  // names it and its reason rather than passing it over. Fails, naming the
  // directory ("." for the current one) and leaving `names` empty, when the
  // directory cannot be opened, examined or read to its end.
  virtual FileStatus MatchingFiles(const std::string& pattern, std::vector<std::string>* names) = 0;

  // The CP932 text that stands for a name in a listing or a message; a plain
  // CP932 name stands for itself.
  virtual std::string ShownName(const std::string& name) = 0;

  // The subdirectories of `directory`, by name alone, in byte order. A
  // symbolic link to a directory is none, so a walk that follows these names
  // never leaves the tree. Fails, naming `directory`, when it cannot be
  // opened or read, or an entry of it cannot be examined (a directory that
  // may be read but not searched): what lies below it would be missed.
  virtual FileStatus Subdirectories(const std::string& directory,
                                    std::vector<std::string>* names) = 0;

  // A text that is the same for every name of one existing directory (a link
  // to it included) and differs between directories; "" when `name` is no
  // directory.
  virtual std::string DirectoryIdentity(const std::string& name) = 0;

  // The path of the existing file `name` as the system spells it, for an
  // editor to open: relative to the current directory when `name` is, with
  // '/' between its parts (on Windows '\\' in a "\\\\?\\" path, which takes no
  // '/'), each in its letter case on the disk, no "." part, and no ".." after
  // a directory that is no link. "" when there is no such file.
  virtual std::string ActualPath(const std::string& name) = 0;

  // Whether `name` is an existing regular file.
  virtual bool Exists(const std::string& name) = 0;

  // A text that is the same for every name of one existing regular file (in
  // another letter case, through a link, a hard link), as opening it would
  // reach it, and differs between files; "" when `name` leads to no regular
  // file. Taken once, it is compared with many names at one look each.
  virtual std::string FileIdentity(const std::string& name) = 0;

  virtual FileStatus OpenForReading(const std::string& name, std::unique_ptr<InputFile>* file) = 0;

  // Whether the directory entry `name` is there and is not a regular file:
  // a symbolic link (wherever it leads, or to nothing), a directory, a
  // device, a FIFO or a socket. Looks at the entry alone and never opens it.
  virtual bool IsSpecialEntry(const std::string& name) = 0;

  // A new file that takes the place of the entry `name` when it is closed:
  // the entry itself is replaced (a link, never what it leads to), and a
  // regular file's permission bits are kept. A directory is not replaced.
  virtual FileStatus CreateReplacement(const std::string& name,
                                       std::unique_ptr<OutputFile>* file) = 0;

  // Puts `contents` in place of the file `name` leads to (through a link, to
  // its target) in one step: after a failure the old file is still whole (or
  // still absent).
  virtual FileStatus ReplaceContents(const std::string& name, const std::string& contents) = 0;
};

}  // namespace qorvex
