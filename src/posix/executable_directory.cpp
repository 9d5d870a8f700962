/*
 * Reads the link /proc/self/exe and cuts off the last part.
 */
#include "posix/executable_directory.h"

#include <limits.h>
#include <unistd.h>

namespace qorvex {

std::string ExecutableDirectory() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  // readlink writes no terminating null, so n gives the length.
  std::string path(buffer, static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace qorvex
