// A whole file through the FileSystem interface, for the tests of the file
// systems.
#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace qorvex {

// The file's bytes, or "error N" with the number of the first failure:
// opening, a read (in small pieces, so that reads go on) or closing.
inline std::string ReadWhole(FileSystem& fs, const std::string& name) {
  std::unique_ptr<InputFile> file;
  FileStatus s = fs.OpenForReading(name, &file);
  if (!s.ok()) return "error " + std::to_string(s.errorNumber());
  std::string bytes;
  char buffer[7];
  std::size_t got = 0;
  while ((s = file->Read(buffer, sizeof buffer, &got)).ok() && got > 0) bytes.append(buffer, got);
  if (!s.ok()) return "error " + std::to_string(s.errorNumber());
  s = file->Close();
  return s.ok() ? bytes : "error " + std::to_string(s.errorNumber());
}

// The number with which opening `name` fails, 0 when it opens.
inline int OpenError(FileSystem& fs, const std::string& name) {
  std::unique_ptr<InputFile> file;
  return fs.OpenForReading(name, &file).errorNumber();
}

}  // namespace qorvex
