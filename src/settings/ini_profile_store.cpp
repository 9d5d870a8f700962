/*
 * Each access loads the named file afresh through LoadFile and hands its bytes to the pure
 * functions of ini_text; an edit then passes the resulting text to ReplaceContents. No file
 * contents are kept between calls. LoadFile's three results steer the callers: reads and removals
 * go on only after kRead, while a write also accepts kAbsent.
 */
#include "settings/ini_profile_store.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/file_system.h"
#include "settings/ini_text.h"

namespace qorvex {

IniProfileStore::IniProfileStore(FileSystem& fs, std::string windowsProfile)
    : fs_(fs), windowsProfile_(std::move(windowsProfile)) {}

IniProfileStore::Load IniProfileStore::LoadFile(const std::string& name, std::string* bytes) {
  bytes->clear();
  if (name.empty()) return Load::kAbsent;
  std::unique_ptr<InputFile> in;
  FileStatus opened = fs_.OpenForReading(name, &in);
  if (!opened.ok()) {
    // Only these two errors count as a missing file. Any other must stay kUnreadable, or Write
    // would replace an existing file with just its new entry.
    bool absent =
        opened.errorNumber() == kErrFileNotFound || opened.errorNumber() == kErrPathNotFound;
    return absent ? Load::kAbsent : Load::kUnreadable;
  }
  char chunk[4096];
  for (;;) {
    std::size_t got = 0;
    // A failure midway leaves partial text in `bytes`; kUnreadable keeps the callers from using
    // it.
    if (!in->Read(chunk, sizeof chunk, &got).ok()) return Load::kUnreadable;
    if (got == 0) break;
    bytes->append(chunk, got);
  }
  // Everything has been read; a failing close cannot take it back.
  in->Close();
  return Load::kRead;
}

std::optional<std::string> IniProfileStore::Read(const std::string& file,
                                                 const std::string& section,
                                                 const std::string& key) {
  std::string bytes;
  if (LoadFile(file, &bytes) != Load::kRead) return std::nullopt;
  return ini::FindValue(bytes, section, key);
}

// A failed replacement is silent by contract; the old file is still whole.
void IniProfileStore::Write(const std::string& file, const std::string& section,
                            const std::string& key, const std::string& value) {
  std::string bytes;
  // A missing file goes on as empty bytes: section "option", key "a" and value "1" then give
  // "[option]" and "a=1", each ended by CR LF.
  if (LoadFile(file, &bytes) == Load::kUnreadable) return;
  fs_.ReplaceContents(file, ini::WriteValue(bytes, section, key, value));
}

void IniProfileStore::RemoveKey(const std::string& file, const std::string& section,
                                const std::string& key) {
  std::string bytes;
  if (LoadFile(file, &bytes) != Load::kRead) return;
  if (std::optional<std::string> edited = ini::RemoveKey(bytes, section, key)) {
    fs_.ReplaceContents(file, *edited);
  }
}

void IniProfileStore::RemoveSection(const std::string& file, const std::string& section) {
  std::string bytes;
  if (LoadFile(file, &bytes) != Load::kRead) return;
  if (std::optional<std::string> edited = ini::RemoveSection(bytes, section)) {
    fs_.ReplaceContents(file, *edited);
  }
}

std::optional<std::string> IniProfileStore::ReadWindowsProfile(const std::string& section,
                                                               const std::string& key) {
  // With an empty windowsProfile_, LoadFile answers kAbsent before opening anything, so this gives
  // nullopt.
  return Read(windowsProfile_, section, key);
}

}  // namespace qorvex
