// The byte-level rules of the core's CP932 (Shift_JIS) texts, in one place:
// the second byte of a double-byte character can look like '\', ']' or an
// ASCII letter, so scans must step over whole characters, and letter case is
// folded for ASCII letters only, whatever the C library's locale says.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qorvex {

// Breaks a line inside a message text, and makes the listing's blank lines.
inline constexpr char kCr = '\r';

inline bool IsCp932LeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The byte length of the character that starts at `pos` (1 or 2); a lead byte
// at the very end of the text counts as a character of its own.
inline std::size_t Cp932CharLength(std::string_view text, std::size_t pos) {
  return (IsCp932LeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()) ? 2 : 1;
}

// A blank or a tab: what is trimmed around profile entries and skipped before
// a number. Neither is ever the second byte of a double-byte character.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// 'A' to 'Z' become 'a' to 'z'; every other byte stays. Folding byte by byte
// may touch the second byte of a double-byte character: callers that compare
// names step over whole characters first.
inline char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = FoldAscii(c);
  return lower;
}

}  // namespace qorvex
