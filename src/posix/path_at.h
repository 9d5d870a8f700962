// The calls of the POSIX layer that take a path, for a native path of any
// length: the system refuses a path of PATH_MAX bytes or more
// (ENAMETOOLONG), however deep a tree a walk may meet or a user may make.
// A shorter path goes to the plain call as it is, so that nothing changes
// where no limit is passed; a longer one has its directories opened a
// stretch at a time (each shorter than PATH_MAX, through a descriptor of the
// stretch before) and the call made relative to the last (the *at calls).
// Each answers as the plain call would: -1 with errno on a failure.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace qorvex {

// The directory that holds `native` as an open descriptor (AT_FDCWD for a
// short path), and the name in it: what the *at calls take. `dir()` is -1
// after a failure to open a stretch, with error() its errno.
class PathAt {
 public:
  explicit PathAt(const std::string& native);
  ~PathAt();
  PathAt(const PathAt&) = delete;
  PathAt& operator=(const PathAt&) = delete;

  int dir() const { return dir_; }
  const char* name() const { return name_.c_str(); }
  int error() const { return error_; }

 private:
  int dir_;
  bool owned_ = false;
  int error_ = 0;
  std::string name_;
};

// fstatat(); `flags` AT_SYMLINK_NOFOLLOW for lstat().
int StatAt(const std::string& native, struct stat* st, int flags = 0);
// openat(); "" is the current directory.
int OpenAt(const std::string& native, int flags, mode_t mode = 0);
// opendir(), through a descriptor the DIR owns; "" is the current directory.
DIR* OpenDirectory(const std::string& native);
// faccessat(), with access()'s real IDs unless `flags` says AT_EACCESS.
int AccessAt(const std::string& native, int mode, int flags = 0);
// unlink().
int UnlinkAt(const std::string& native);
// rename(), or renameat2() with `flags` (RENAME_EXCHANGE).
int RenameAt(const std::string& from, const std::string& to, unsigned int flags = 0);

}  // namespace qorvex
