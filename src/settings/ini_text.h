// The INI layout that the Windows profile functions read and write, as a pure
// transformation of a file's bytes (CP932). Nothing here touches a file: the
// caller reads the bytes, asks, and stores what an edit gives back.
//
// Reading:
// - Lines end with CR LF, CR or LF; the last line may have no end.
// - A line whose first non-blank character is ';' is a comment. There are no
//   comments at the end of a line.
// - A line whose first non-blank character is '[' and that holds a ']' is a
//   section header; the name runs to the last ']' of the line. A '[' line
//   without ']' is read like any other line.
// - Any other line with an '=' is a key line, split at its first '='. Lines
//   without '=' are kept but mean nothing.
// - Blanks and tabs around section names, keys and values are dropped, and the
//   names asked for are trimmed the same way. Names match without regard to
//   ASCII letter case; the second byte of a double-byte character is never
//   folded.
// - A value of at least two characters whose first and last are the same
//   quote (" or ') comes back without that pair.
// - The first matching section and, in it, the first matching key win.
//
// Writing keeps every byte it does not have to change. Lines it writes end
// with CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qorvex::ini {

// The value of `key` in `section`; nullopt when the section or the key is
// missing. A key with nothing after its '=' gives the empty text.
std::optional<std::string> FindValue(std::string_view file, std::string_view section,
                                     std::string_view key);

// The file with `value` stored under `key` in `section`:
// - an existing key keeps its place and its spelling (and its section's);
// - a new key goes after the last non-blank line of its section;
// - a new section goes at the end of the file, with no blank line of its own
//   before it (a last line without an end first gets CR LF).
// A value is one line: only the part before its first CR or LF is stored, so
// that a value can never add lines of its own to the file.
std::string WriteValue(std::string_view file, std::string_view section, std::string_view key,
                       std::string_view value);

// The file without the line of `key` in the first `section` (every line of
// that key there, so that a later read finds none); nullopt when there is no
// such key, and then the file must be left alone.
std::optional<std::string> RemoveKey(std::string_view file, std::string_view section,
                                     std::string_view key);

// The file without `section`: its header and every line up to the next
// header, for each section of that name. nullopt when there is none.
std::optional<std::string> RemoveSection(std::string_view file, std::string_view section);

}  // namespace qorvex::ini
