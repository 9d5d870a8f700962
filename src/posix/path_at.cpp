#include "posix/path_at.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>

namespace qorvex {

PathAt::PathAt(const std::string& native) : dir_(AT_FDCWD), name_(native) {
  if (native.size() < PATH_MAX) return;
  std::string path = native;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::size_t last = path.rfind('/');
  // One name alone is no path to shorten: the call says it is too long.
  if (last == std::string::npos) return;
  name_ = path.substr(last + 1);
  // The directories before the name, from the root or the current directory;
  // a run of '/' is one separator, as the system takes it.
  std::size_t pos = 0;
  if (path.starts_with('/')) {
    dir_ = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    owned_ = dir_ >= 0;
    pos = 1;
  }
  while (dir_ != -1 && pos < last) {
    std::size_t end = last;
    if (end - pos >= PATH_MAX) {
      // The longest stretch that ends at a separator and fits; a single
      // component is far shorter than PATH_MAX (NAME_MAX).
      end = path.rfind('/', pos + PATH_MAX - 1);
      if (end == std::string::npos || end <= pos) end = last;
    }
    const std::string stretch = path.substr(pos, end - pos);
    const int next = ::openat(dir_, stretch.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int err = errno;
    if (owned_) ::close(dir_);
    dir_ = next;
    owned_ = next >= 0;
    if (next < 0) error_ = err;
    pos = end + 1;
    while (pos < last && path[pos] == '/') ++pos;
  }
  if (dir_ == -1 && error_ == 0) error_ = errno;
}

PathAt::~PathAt() {
  if (owned_) ::close(dir_);
}

namespace {

// The call `call(dir, name)` on the path's place, or errno from reaching it.
template <typename Call>
int AtPlace(const std::string& native, Call call) {
  const PathAt at(native);
  if (at.dir() == -1) {
    errno = at.error();
    return -1;
  }
  return call(at.dir(), at.name());
}

}  // namespace

int StatAt(const std::string& native, struct stat* st, int flags) {
  if (native.size() < PATH_MAX) return ::fstatat(AT_FDCWD, native.c_str(), st, flags);
  return AtPlace(native,
                 [&](int dir, const char* name) { return ::fstatat(dir, name, st, flags); });
}

int OpenAt(const std::string& native, int flags, mode_t mode) {
  if (native.size() < PATH_MAX) return ::open(native.empty() ? "." : native.c_str(), flags, mode);
  return AtPlace(native,
                 [&](int dir, const char* name) { return ::openat(dir, name, flags, mode); });
}

DIR* OpenDirectory(const std::string& native) {
  const int fd = OpenAt(native, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* d = fdopendir(fd);
  if (d == nullptr) {
    const int err = errno;
    ::close(fd);
    errno = err;
  }
  return d;
}

int AccessAt(const std::string& native, int mode, int flags) {
  if (native.size() < PATH_MAX) return ::faccessat(AT_FDCWD, native.c_str(), mode, flags);
  return AtPlace(native,
                 [&](int dir, const char* name) { return ::faccessat(dir, name, mode, flags); });
}

int UnlinkAt(const std::string& native) {
  if (native.size() < PATH_MAX) return ::unlink(native.c_str());
  return AtPlace(native, [&](int dir, const char* name) { return ::unlinkat(dir, name, 0); });
}

int RenameAt(const std::string& from, const std::string& to, unsigned int flags) {
  if (flags == 0 && from.size() < PATH_MAX && to.size() < PATH_MAX) {
    return ::rename(from.c_str(), to.c_str());
  }
  return AtPlace(from, [&](int fromDir, const char* fromName) {
    return AtPlace(to, [&](int toDir, const char* toName) {
      return flags == 0 ? ::renameat(fromDir, fromName, toDir, toName)
                        : ::renameat2(fromDir, fromName, toDir, toName, flags);
    });
  });
}

}  // namespace qorvex
