// Names in the DOS manner of the projects: '\' (or '/') separates
// directories, except where the byte is the second of a double-byte
// character, and a drive prefix such as "C:" may come first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qorvex {

// 2 when `name` begins with a drive prefix ("C:"), else 0.
std::size_t DriveLength(std::string_view name);

// The length of the part of `name` that says where it starts: "C:\" (3), "C:"
// (2: the current directory of drive C), "\" (1), a share "\\server\share\"
// and the "\\?\" and "\\.\" forms ("\\?\C:\", "\\?\UNC\server\share\"); 0 for
// a name that starts at the current directory. A walk never goes above it.
std::size_t RootLength(std::string_view name);

// Whether `name` starts at a root (a separator after any drive) rather than
// at the current directory.
bool StartsAtRoot(std::string_view name);

// Where the first separator at or after `from` (a character's start) is;
// npos when there is none.
std::size_t NextSeparator(std::string_view name, std::size_t from);

// Where the last separator of `name` is; npos when it has none.
std::size_t LastSeparator(std::string_view name);

// The directory that a wildcard pattern ("ORDERS\\*.MAK") lists, as a
// failure to list it names it: the part before the last separator, which a
// root keeps ("\\", "C:\\"); a bare drive ("C:") for its current directory,
// and "." when the pattern names none.
std::string PatternDirectory(std::string_view pattern);

// What JoinPath puts between a directory and a name: '\' on Windows, whose
// "\\?\" names take no '/', and '/' elsewhere.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// `directory` with `name` below it; "." stands for the current directory and
// adds nothing, so that the paths of a walk from it stay short, and a bare
// drive ("C:") is followed by the name at once, staying in that drive's
// current directory.
std::string JoinPath(const std::string& directory, const std::string& name);

}  // namespace qorvex
