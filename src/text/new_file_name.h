// The name of the new file that takes a file's place when it is complete (a
// listing, the settings file). It lies beside that file, so that putting it
// in place is one rename on one volume, under a name of fixed length whatever
// the file's own name, so that it fits wherever that name fits (a listing
// named with 80 Japanese characters is near the 255 bytes a name may have):
//
//   .qorvex-PPPPPPPPPP-UUUUUU
//
// P is the number of the process that writes it, in ten decimal digits (a
// later run asks whether that process is gone); U are six letters or digits
// that make it unique in the directory. The fixed beginning marks it as the
// program's, and on POSIX systems hides it from a plain `ls`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qorvex {

inline constexpr std::string_view kNewFilePrefix = ".qorvex-";
inline constexpr std::size_t kNewFileUniqueLength = 6;
inline constexpr std::size_t kNewFileNameLength =
    kNewFilePrefix.size() + 10 + 1 + kNewFileUniqueLength;

// The name for process `process` with the unique part `unique`, which holds
// kNewFileUniqueLength characters ("XXXXXX" gives the template of mkstemp).
std::string NewFileName(std::uint32_t process, std::string_view unique);

// The process that wrote `entry` when it is a name of that form, else none.
std::optional<std::uint32_t> NewFileWriter(std::string_view entry);

}  // namespace qorvex
