/*
 * Looks a value up in the Windows profile first and, for the extensions section alone, falls back
 * to the registry's open command rewritten as a profile entry. The fallback is a chain: the
 * command is fetched, its program cut out, environment variables expanded, and the path shortened
 * if a blank or CP932 demands it. A step that finds nothing usable ends the chain without a value.
 */
#include "win32/profile_store.h"

#include <windows.h>

#include <shlwapi.h>  // needs windows.h first

#include "text/cp932_bytes.h"
#include "win32/encoding.h"

namespace qorvex {
namespace {

std::optional<std::wstring> OpenCommand(const std::wstring& extension) {
  DWORD size = 0;
  // Without a buffer the call answers S_FALSE and puts the needed length in `size`; another result
  // means there is no command to fetch.
  if (AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_COMMAND, extension.c_str(), nullptr, nullptr,
                        &size) != S_FALSE ||
      size == 0) {
    return std::nullopt;
  }
  std::wstring command(size, L'\0');
  if (AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_COMMAND, extension.c_str(), nullptr, command.data(),
                        &size) != S_OK) {
    return std::nullopt;
  }
  // The length counts the terminator, which must not stay inside the string.
  command.resize(wcsnlen(command.c_str(), command.size()));
  return command;
}

std::wstring Expanded(const std::wstring& text) {
  std::wstring expanded(ExpandEnvironmentStringsW(text.c_str(), nullptr, 0), L'\0');
  const DWORD n = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), expanded.size());
  // The count includes the terminator, hence n - 1 below. If the expansion fails or outgrows the
  // buffer, the text goes back unexpanded.
  if (n == 0 || n > expanded.size()) return text;
  expanded.resize(n - 1);
  return expanded;
}

std::optional<std::wstring> ShortPath(const std::wstring& path) {
  std::wstring shortPath(GetShortPathNameW(path.c_str(), nullptr, 0), L'\0');
  const DWORD n = GetShortPathNameW(path.c_str(), shortPath.data(), shortPath.size());
  // Success counts no terminator but a too small buffer's answer does, so n equal to the size is a
  // failure too.
  if (n == 0 || n >= shortPath.size()) return std::nullopt;
  shortPath.resize(n);
  return shortPath;
}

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
  // An entry that is present but empty passes this test and comes back as an empty string, which
  // keeps the registry from being asked.
  if (value == kMissing) return std::nullopt;
  return WideToCp932(value);
}

}  // namespace

std::wstring ProgramOfCommand(const std::wstring& command) {
  const std::size_t start = command.find_first_not_of(L' ');
  if (start == std::wstring::npos) return std::wstring();
  if (command[start] == L'"') {
    const std::size_t end = command.find(L'"', start + 1);
    // For "a b" %1 the quotes stand at 0 and 4, so three characters from 1 give a b. Without a
    // closing quote the rest is taken.
    return command.substr(start + 1, end == std::wstring::npos ? end : end - start - 1);
  }
  const std::size_t end = command.find(L' ', start);
  return command.substr(start, end == std::wstring::npos ? end : end - start);
}

std::optional<std::string> RegistryAssociation(const std::string& extension) {
  std::optional<std::wstring> wideExtension = Cp932ToWide("." + extension);
  if (!wideExtension) return std::nullopt;
  std::optional<std::wstring> command = OpenCommand(*wideExtension);
  if (!command) return std::nullopt;
  // The program is cut out before expansion, so blanks in a variable's value cannot end an
  // unquoted program early.
  std::wstring program = Expanded(ProgramOfCommand(*command));
  if (program.empty()) return std::nullopt;
  std::optional<std::string> cp932 = WideToCp932(program);
  if (!cp932 || cp932->find(' ') != std::string::npos) {
    std::optional<std::wstring> shortProgram = ShortPath(program);
    if (!shortProgram) return std::nullopt;
    cp932 = WideToCp932(*shortProgram);
    // A short path can still hold a blank where the volume keeps no 8.3 names.
    if (!cp932 || cp932->find(' ') != std::string::npos) return std::nullopt;
  }
  return *cp932 + " ^." + extension;
}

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
