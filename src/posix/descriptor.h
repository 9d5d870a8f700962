// What every file of the POSIX layer holds: an open descriptor, closed exactly
// once, whose failures take the layer's one error style (posix/errors.h).
#pragma once

#include <string>

#include "platform/file_status.h"
#include "posix/errors.h"

namespace qorvex {

// Forces the entries of the directory that holds the native path `path` to
// the disk, so that a rename into it survives a power failure. False when the
// directory cannot be opened or synced (some file systems sync no directory).
bool SyncDirectoryOf(const std::string& path);

class Descriptor {
 public:
  Descriptor(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int fd() const { return fd_; }
  FileStatus Failed(int err) const { return SystemFailure(name_, name_, err); }
  // Writes all of `data`, resuming after interruptions and short writes.
  FileStatus WriteAll(const char* data, std::size_t size);
  FileStatus Close();
  // Hands the descriptor over, open, to a caller that closes it.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
  std::string name_;
};

}  // namespace qorvex
