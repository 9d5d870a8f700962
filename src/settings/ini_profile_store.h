// The Windows profile functions, built on the INI layout of ini_text.h
// and the FileSystem interface, for systems that have none of their own.
#pragma once

#include <optional>
#include <string>

#include "platform/profile_store.h"

namespace qorvex {

class FileSystem;

class IniProfileStore : public ProfileStore {
 public:
  // `windowsProfile` names the Windows profile (CP932, as the FileSystem takes
  // names); the store only ever reads it. An empty name means there is none.
  IniProfileStore(FileSystem& fs, std::string windowsProfile);

  // A file that is missing or cannot be read gives nothing.
  std::optional<std::string> Read(const std::string& file, const std::string& section,
                                  const std::string& key) override;

  // The whole file is read, edited and put back in one step, so a failure
  // leaves the old file whole. Removing what is not there, or anything from a
  // missing file, leaves the file untouched (and uncreated). A file that
  // exists but cannot be read is not written: writing it would lose the
  // entries that could not be read. Nothing is reported.
  void Write(const std::string& file, const std::string& section, const std::string& key,
             const std::string& value) override;
  void RemoveKey(const std::string& file, const std::string& section,
                 const std::string& key) override;
  void RemoveSection(const std::string& file, const std::string& section) override;

  std::optional<std::string> ReadWindowsProfile(const std::string& section,
                                                const std::string& key) override;

 private:
  enum class Load { kRead, kAbsent, kUnreadable };
  Load LoadFile(const std::string& name, std::string* bytes);

  FileSystem& fs_;
  std::string windowsProfile_;
};

}  // namespace qorvex
