// Byte-level facts of CP932 (Shift_JIS) that code scanning names and values
// needs: the second byte of a double-byte character can look like '\', ']'
// or an ASCII letter, so scans must step over whole characters.
#pragma once

#include <cstddef>
#include <string_view>

namespace qorvex {

inline bool IsCp932LeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The byte length of the character that starts at `pos` (1 or 2); a lead byte
// at the very end of the text counts as a character of its own.
inline std::size_t Cp932CharLength(std::string_view text, std::size_t pos) {
  return (IsCp932LeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()) ? 2 : 1;
}

}  // namespace qorvex
