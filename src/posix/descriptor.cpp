/*
 * Resumes writes until every byte is taken, closes a descriptor once, and syncs the directory that
 * holds a path.
 */
#include "posix/descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace qorvex {

bool SyncDirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "a/b" gives "a", "/b" gives "/" and "b" gives ".".
  const std::string directory =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  ::close(fd);
  return synced;
}

FileStatus Descriptor::WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failed(errno);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return {};
}

FileStatus Descriptor::Close() {
  if (fd_ < 0) return {};
  int rc = ::close(fd_);
  // Cleared even when close fails: the number may already belong to another file, which a second
  // close would hit.
  fd_ = -1;
  return rc == 0 ? FileStatus() : Failed(errno);
}

}  // namespace qorvex
