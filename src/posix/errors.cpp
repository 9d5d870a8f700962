/*
 * Maps an errno value to a run-time error number and pairs it with the system's text in CP932.
 * SystemFailure joins the two; SystemReason gives the text alone.
 */
#include "posix/errors.h"

#include <string.h>
#include <sys/stat.h>

#include <cerrno>

#include "posix/encoding.h"

namespace qorvex {

int ErrorNumberFor(int err, const std::string& nativePath) {
  switch (err) {
    case ENOENT: {
      // ENOENT covers a missing file and a missing directory alike, so the parent is looked up:
      // for "/a/b", an existing "/a" means file not found, otherwise path not found.
      std::size_t slash = nativePath.rfind('/');
      if (slash == std::string::npos) return kErrFileNotFound;
      std::string dir = slash == 0 ? "/" : nativePath.substr(0, slash);
      struct stat st;
      return (stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? kErrFileNotFound
                                                                  : kErrPathNotFound;
    }
    case ENOTDIR:
      return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return kErrPermissionDenied;
    case EMFILE:
    case ENFILE:
      return kErrTooManyFiles;
    case ENOSPC:
    case EDQUOT:
      return kErrDiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return kErrBadFileName;
    case EIO:
      return kErrDeviceIo;
    default:
      return kErrPathFileAccess;
  }
}

std::string SystemReason(int err) {
  char buffer[256];
  // The GNU strerror_r returns the text, which need not lie in buffer.
  return Utf8ToCp932(strerror_r(err, buffer, sizeof buffer));
}

FileStatus SystemFailure(const std::string& name, const std::string& native, int err) {
  return FileStatus::Failure(name, ErrorNumberFor(err, native), SystemReason(err));
}
}  // namespace qorvex
