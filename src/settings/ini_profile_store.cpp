#include "settings/ini_profile_store.h"

#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "text/cp932_bytes.h"
#include "platform/file_system.h"
#include "settings/ini_text.h"

namespace qorvex {
namespace {

// The receive-buffer rule: size - 1 bytes at most, then a NUL. A double-byte
// character that would straddle the limit is left out whole rather than cut
// in two, so the caller never gets half a character.
void CopyToBuffer(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  const std::size_t limit = static_cast<std::size_t>(size) - 1;
  std::size_t n = 0;
  while (n < text.size()) {
    std::size_t next = n + Cp932CharLength(text, n);
    if (next > limit) break;
    n = next;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

IniProfileStore::IniProfileStore(FileSystem& fs, std::string windowsProfile)
    : fs_(fs), windowsProfile_(std::move(windowsProfile)) {}

IniProfileStore::Load IniProfileStore::LoadFile(const std::string& name, std::string* bytes) {
  bytes->clear();
  if (name.empty()) return Load::kAbsent;
  std::unique_ptr<InputFile> in;
  FileStatus opened = fs_.OpenForReading(name, &in);
  if (!opened.ok()) {
    bool absent =
        opened.errorNumber() == kErrFileNotFound || opened.errorNumber() == kErrPathNotFound;
    return absent ? Load::kAbsent : Load::kUnreadable;
  }
  char chunk[4096];
  for (;;) {
    std::size_t got = 0;
    if (!in->Read(chunk, sizeof chunk, &got).ok()) return Load::kUnreadable;
    if (got == 0) break;
    bytes->append(chunk, got);
  }
  // Everything has been read; a failing close cannot take it back.
  in->Close();
  return Load::kRead;
}

void IniProfileStore::ReadString(const std::string& file, const std::string& section,
                                 const std::string& key, const std::string& fallback, char* buffer,
                                 int size) {
  std::string bytes;
  std::optional<std::string> value;
  if (LoadFile(file, &bytes) == Load::kRead) value = ini::FindValue(bytes, section, key);
  CopyToBuffer(value ? *value : fallback, buffer, size);
}

void IniProfileStore::WriteString(const std::string& file, const std::string& section,
                                  const std::string* key, const std::string* value) {
  std::string bytes;
  Load load = LoadFile(file, &bytes);
  if (load == Load::kUnreadable) return;
  std::optional<std::string> edited;
  if (key == nullptr) {
    if (load == Load::kRead) edited = ini::RemoveSection(bytes, section);
  } else if (value == nullptr) {
    if (load == Load::kRead) edited = ini::RemoveKey(bytes, section, *key);
  } else {
    edited = ini::WriteValue(bytes, section, *key, *value);
  }
  if (!edited) return;
  // A failed write is silent by contract; the old file is still whole.
  fs_.ReplaceContents(file, *edited);
}

void IniProfileStore::ReadWindowsString(const std::string& section, const std::string& key,
                                        const std::string& fallback, char* buffer, int size) {
  ReadString(windowsProfile_, section, key, fallback, buffer, size);
}

}  // namespace qorvex
