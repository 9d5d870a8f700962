// Profile (INI) files as the program's helpers see them: a read that copies a
// value or a fallback into a small buffer, and a write that can also remove.
// Nothing is reported: a failed write leaves the file as it was.
#pragma once

#include <string>

namespace qorvex {

class ProfileStore {
 public:
  virtual ~ProfileStore() = default;

  // Copies the value of `key` in `section` of `file`, or `fallback` when the
  // file, the section or the key is missing, into `buffer`: at most size - 1
  // bytes, then a NUL.
  virtual void ReadString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& fallback, char* buffer,
                          int size) = 0;

  // Writes `*value` under `*key`; a null `key` removes the section, a null
  // `value` removes the key.
  virtual void WriteString(const std::string& file, const std::string& section,
                           const std::string* key, const std::string* value) = 0;

  // As ReadString, on the Windows profile (read only).
  virtual void ReadWindowsString(const std::string& section, const std::string& key,
                                 const std::string& fallback, char* buffer, int size) = 0;
};

}  // namespace qorvex
