#include "win32/win32_profile_store.h"

#include <windows.h>

#include "text/cp932_bytes.h"
#include "win32/encoding.h"
#include "win32/registry_association.h"

namespace qorvex {
namespace {

// A value holds no line break, so this default tells that the key is missing.
constexpr wchar_t kMissing[] = L"\n";
// Longer values are cut; the run keeps only the first 80 bytes anyway.
constexpr DWORD kValueChars = 4096;

std::optional<std::string> ProfileValue(const std::string& section, const std::string& key) {
  std::optional<std::wstring> wideSection = Cp932ToWide(section);
  std::optional<std::wstring> wideKey = Cp932ToWide(key);
  if (!wideSection || !wideKey) return std::nullopt;
  std::wstring value(kValueChars, L'\0');
  const DWORD n = GetProfileStringW(wideSection->c_str(), wideKey->c_str(), kMissing, value.data(),
                                    kValueChars);
  value.resize(n);
  if (value == kMissing) return std::nullopt;
  return WideToCp932(value);
}

}  // namespace

// The settings file is named by the run; this store has no Windows profile
// file of its own.
Win32ProfileStore::Win32ProfileStore(FileSystem& fs) : IniProfileStore(fs, std::string()) {}

std::optional<std::string> Win32ProfileStore::ReadWindowsProfile(const std::string& section,
                                                                 const std::string& key) {
  if (std::optional<std::string> value = ProfileValue(section, key)) return value;
  if (LowerAscii(section) == "extensions") return RegistryAssociation(key);
  return std::nullopt;
}

}  // namespace qorvex
