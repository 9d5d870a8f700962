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

// Whether `name` starts at a root (a separator after any drive) rather than
// at the current directory.
bool StartsAtRoot(std::string_view name);

// Where the first separator at or after `from` (a character's start) is;
// npos when there is none.
std::size_t NextSeparator(std::string_view name, std::size_t from);

// Where the last separator of `name` is; npos when it has none.
std::size_t LastSeparator(std::string_view name);

// `directory` with `name` below it; "." stands for the current directory and
// adds nothing, so that the paths of a walk from it stay short. '/' joins:
// it separates in the names of every system the program runs on.
std::string JoinPath(const std::string& directory, const std::string& name);

}  // namespace qorvex
