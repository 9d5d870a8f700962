/*
 * Works out where a DOS-style name starts, which directory it lies in and how a name is put below
 * a directory, by text alone and without asking the file system. The two separator scans move by
 * whole characters, and the root, directory and join functions rest on them. Lengths and positions
 * are in bytes, and no state is kept between calls.
 */
#include "text/dos_names.h"

#include <algorithm>

#include "text/cp932_bytes.h"

namespace qorvex {

std::size_t DriveLength(std::string_view name) {
  const bool letter =
      !name.empty() && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  return letter && name.size() >= 2 && name[1] == ':' ? 2 : 0;
}

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The length of "server\share\" at the start of `rest` (its separator
// included when there is one).
std::size_t ShareLength(std::string_view rest) {
  // Traced on "srv\pub\x": the separators are at 3 and 7, so the result is 8. A server without a
  // share, or a share without a closing separator, takes all of `rest`.
  const std::size_t server = NextSeparator(rest, 0);
  if (server == std::string_view::npos) return rest.size();
  const std::size_t share = NextSeparator(rest, server + 1);
  return share == std::string_view::npos ? rest.size() : share + 1;
}

// "C:" or "C:\" at the start of `name`.
std::size_t DriveRootLength(std::string_view name) {
  const std::size_t drive = DriveLength(name);
  // "C:\a" gives 3 and "C:a" gives 2; the size test keeps a bare "C:" from being read past its
  // end.
  return drive + (drive > 0 && drive < name.size() && IsSeparator(name[drive]) ? 1 : 0);
}

}  // namespace

std::size_t RootLength(std::string_view name) {
  const bool twoSeparators = name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1]);
  // Tested before the plain share, which also begins with two separators: read as a share,
  // "\\?\UNC\srv\pub\" would end its root after "UNC\", at 8 instead of 16.
  if (twoSeparators && name.size() >= 4 && (name[2] == '?' || name[2] == '.') &&
      IsSeparator(name[3])) {
    const std::string_view rest = name.substr(4);
    const bool unc = rest.size() >= 4 && (rest[0] == 'U' || rest[0] == 'u') &&
                     (rest[1] == 'N' || rest[1] == 'n') && (rest[2] == 'C' || rest[2] == 'c') &&
                     IsSeparator(rest[3]);
    if (unc) return 8 + ShareLength(rest.substr(4));
    if (DriveLength(rest) > 0) return 4 + DriveRootLength(rest);
    // Another device ("\\.\PIPE\"): its name is the root.
    const std::size_t device = NextSeparator(rest, 0);
    return 4 + (device == std::string_view::npos ? rest.size() : device + 1);
  }
  if (twoSeparators) return 2 + ShareLength(name.substr(2));
  if (!name.empty() && IsSeparator(name[0])) return 1;
  return DriveRootLength(name);
}

bool StartsAtRoot(std::string_view name) {
  const std::size_t drive = DriveLength(name);
  return drive < name.size() && (name[drive] == '\\' || name[drive] == '/');
}

std::size_t NextSeparator(std::string_view name, std::size_t from) {
  for (std::size_t i = from; i < name.size(); i += Cp932CharLength(name, i)) {
    if (name[i] == '\\' || name[i] == '/') return i;
  }
  return std::string_view::npos;
}

std::size_t LastSeparator(std::string_view name) {
  std::size_t last = std::string_view::npos;
  // Goes forward from the start, because from the end a '\' byte can't be told from the second
  // half of a double-byte character.
  for (std::size_t i = 0; i < name.size(); i += Cp932CharLength(name, i)) {
    if (name[i] == '\\' || name[i] == '/') last = i;
  }
  return last;
}

std::string PatternDirectory(std::string_view pattern) {
  const std::size_t separator = LastSeparator(pattern);
  if (separator == std::string_view::npos) {
    return DriveLength(pattern) != 0 ? std::string(pattern.substr(0, 2)) : ".";
  }
  // For "ORDERS\*.MAK" this is "ORDERS\" with root 0, so max(0, 6) drops the separator; for
  // "C:\*.MAK" it is "C:\" with root 3, so max(3, 2) keeps it.
  const std::string_view withSeparator = pattern.substr(0, separator + 1);
  return std::string(
      withSeparator.substr(0, std::max(RootLength(withSeparator), withSeparator.size() - 1)));
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory == ".") return name;
  // Without a separator, npos + 1 wraps to 0, which can't equal the size of a directory that isn't
  // empty.
  if (!directory.empty() && (LastSeparator(directory) + 1 == directory.size() ||
                             DriveLength(directory) == directory.size())) {
    return directory + name;
  }
  return directory + kPathSeparator + name;
}

}  // namespace qorvex
