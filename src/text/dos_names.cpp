/*
 * Takes path names apart and joins them byte by byte. Both separator searches step by
 * Cp932CharLength, so a backslash byte inside a double-byte character is passed over, and the root
 * test looks just behind the drive prefix.
 */
#include "text/dos_names.h"

#include "text/cp932_bytes.h"

namespace qorvex {

std::size_t DriveLength(std::string_view name) {
  const bool letter =
      !name.empty() && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  return letter && name.size() >= 2 && name[1] == ':' ? 2 : 0;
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
  for (std::size_t i = 0; i < name.size(); i += Cp932CharLength(name, i)) {
    if (name[i] == '\\' || name[i] == '/') last = i;
  }
  return last;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory == ".") return name;
  // Without a separator npos + 1 wraps to 0, which only an empty directory's size would equal,
  // hence the check before it.
  if (!directory.empty() && LastSeparator(directory) + 1 == directory.size()) {
    return directory + name;
  }
  return directory + "/" + name;
}

}  // namespace qorvex
