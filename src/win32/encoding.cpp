#include "win32/encoding.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "text/cp932_bytes.h"
#include "text/dos_names.h"

namespace qorvex {
namespace {

constexpr UINT kCp932 = 932;

// The code page that a code set name stands for; 0 for none this supports.
UINT CodePage(const char* codeSet) {
  if (std::strcmp(codeSet, "CP932") == 0) return kCp932;
  if (std::strcmp(codeSet, "UTF-8") == 0) return CP_UTF8;
  return 0;
}

std::optional<std::wstring> ToWide(UINT codePage, std::string_view bytes) {
  if (bytes.empty()) return std::wstring();
  const int size = static_cast<int>(bytes.size());
  const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), n);
  return wide;
}

// `replaced` (when given) tells whether a character had no form in the code
// page; UTF-8 writes every character, and takes neither flags nor the
// default-character arguments.
std::optional<std::string> FromWide(UINT codePage, std::wstring_view wide, bool shown) {
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  const bool utf8 = codePage == CP_UTF8;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* replaced = utf8 ? nullptr : &usedDefault;
  const int n =
      WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, replaced);
  if (n <= 0 || (usedDefault && !shown)) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), n, nullptr, nullptr);
  return bytes;
}

// Code page 932 gives the single bytes 0x80, 0xA0 and 0xFD to 0xFF a
// character of their own (a control, a blank, private use), which no text
// of the program means; shown, they are bytes CP932 cannot read.
bool HoldsStrayBytes(std::string_view cp932) {
  for (std::size_t pos = 0; pos < cp932.size(); pos += Cp932CharLength(cp932, pos)) {
    const auto c = static_cast<unsigned char>(cp932[pos]);
    if (c == 0x80 || c == 0xA0 || c >= 0xFD) return true;
  }
  return false;
}

}  // namespace

std::optional<std::wstring> Cp932ToWide(std::string_view cp932) { return ToWide(kCp932, cp932); }

std::wstring Cp932ToWideShown(std::string_view cp932) {
  if (cp932.empty()) return std::wstring();
  const int size = static_cast<int>(cp932.size());
  std::wstring wide(MultiByteToWideChar(kCp932, 0, cp932.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(kCp932, 0, cp932.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::optional<std::string> WideToCp932(std::wstring_view wide) {
  return FromWide(kCp932, wide, false);
}

std::string WideToCp932Shown(std::wstring_view wide) {
  return FromWide(kCp932, wide, true).value_or(std::string());
}

std::optional<std::string> WideToUtf8(std::wstring_view wide) {
  return FromWide(CP_UTF8, wide, false);
}

std::optional<std::wstring> Utf8ToWide(std::string_view utf8) { return ToWide(CP_UTF8, utf8); }

std::wstring LongPath(std::wstring path) {
  // CreateDirectoryW's limit: MAX_PATH less an 8.3 name to go in it.
  constexpr std::size_t kLongFrom = MAX_PATH - 12;
  if (path.size() < kLongFrom || path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\")) {
    return path;
  }
  // The "\\?\" form is taken as it is written, so it must be the full path
  // with '/', "." and ".." resolved as Windows resolves a short one.
  std::wstring full(path.size() + MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFullPathNameW(path.c_str(), full.size(), full.data(), nullptr);
    if (n == 0) return path;
    if (n < full.size()) {
      full.resize(n);
      break;
    }
    full.resize(n);
  }
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::optional<std::wstring> SystemPath(const std::string& cp932) {
  std::optional<std::wstring> wide = Cp932ToWide(cp932);
  if (wide && !wide->starts_with(L"\\\\?\\")) return LongPath(std::move(*wide));
  if (!wide) return wide;
  // The root ends at a separator, so its bytes are whole characters.
  std::wstring path = Cp932ToWide(cp932.substr(0, RootLength(cp932))).value_or(std::wstring());
  std::vector<std::wstring> parts;
  for (std::size_t start = path.size(); start <= wide->size();) {
    const std::size_t end = std::min(wide->find_first_of(L"\\/", start), wide->size());
    const std::wstring part = wide->substr(start, end - start);
    start = end + 1;
    if (part == L".." && !parts.empty()) {
      parts.pop_back();
    } else if (!part.empty() && part != L"." && part != L"..") {
      parts.push_back(part);
    }
  }
  std::replace(path.begin(), path.end(), L'/', L'\\');
  for (const std::wstring& part : parts) {
    if (!path.ends_with(L'\\')) path += L'\\';
    path += part;
  }
  return path;
}

std::string PathInCp932(const std::wstring& path) {
  if (std::optional<std::string> name = WideToCp932(path)) return *name;
  std::wstring shortPath(GetShortPathNameW(path.c_str(), nullptr, 0), L'\0');
  const DWORD n = GetShortPathNameW(path.c_str(), shortPath.data(), shortPath.size());
  if (n == 0 || n >= shortPath.size()) return std::string();
  shortPath.resize(n);
  return WideToCp932(shortPath).value_or(std::string());
}

std::string NameFromArgument(const std::string& utf8) {
  std::optional<std::wstring> wide = Utf8ToWide(utf8);
  return wide ? PathInCp932(*wide) : std::string();
}

std::string Utf8ToCp932(const std::string& utf8) {
  std::optional<std::wstring> wide = ToWide(CP_UTF8, utf8);
  return wide ? WideToCp932Shown(*wide) : std::string(utf8.size(), '?');
}

bool ConvertText(const char* from, const char* to, const std::string& text, std::string* out) {
  const UINT fromPage = CodePage(from);
  const UINT toPage = CodePage(to);
  if (fromPage == 0 || toPage == 0) return false;
  if (fromPage == kCp932 && HoldsStrayBytes(text)) return false;
  std::optional<std::wstring> wide = ToWide(fromPage, text);
  if (!wide) return false;
  std::optional<std::string> converted = FromWide(toPage, *wide, false);
  if (!converted) return false;
  *out = std::move(*converted);
  return true;
}

}  // namespace qorvex
