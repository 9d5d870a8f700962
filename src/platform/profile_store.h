// Profile (INI) files as values: a read that finds a value or nothing, a
// write, and the two removals. Nothing is reported: a failed write or removal
// leaves the file as it was.
#pragma once

#include <optional>
#include <string>

namespace qorvex {

class ProfileStore {
 public:
  virtual ~ProfileStore() = default;

  // The whole value of `key` in `section` of `file`; nothing when the file,
  // the section or the key is missing.
  virtual std::optional<std::string> Read(const std::string& file, const std::string& section,
                                          const std::string& key) = 0;

  virtual void Write(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value) = 0;
  virtual void RemoveKey(const std::string& file, const std::string& section,
                         const std::string& key) = 0;
  virtual void RemoveSection(const std::string& file, const std::string& section) = 0;

  // As Read, on the Windows profile (read only).
  virtual std::optional<std::string> ReadWindowsProfile(const std::string& section,
                                                        const std::string& key) = 0;
};

}  // namespace qorvex
