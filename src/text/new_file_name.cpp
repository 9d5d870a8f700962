/*
 * Builds the name of a new file from a process number and a unique part, and reads the number back
 * out of such a name. Both functions depend on the same fixed layout, so a change to one needs the
 * same change in the other.
 */
#include "text/new_file_name.h"

#include <charconv>
#include <cstdio>

namespace qorvex {
namespace {

constexpr std::size_t kProcessDigits = 10;  // every 32-bit number

bool IsLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string NewFileName(std::uint32_t process, std::string_view unique) {
  char digits[kProcessDigits + 1];
  std::snprintf(digits, sizeof digits, "%010lu", static_cast<unsigned long>(process));
  return std::string(kNewFilePrefix) + digits + "-" + std::string(unique);
}

std::optional<std::uint32_t> NewFileWriter(std::string_view entry) {
  // The exact length makes the fixed offsets below valid: digits from 8, '-' at 18, the unique
  // part from 19.
  if (entry.size() != kNewFileNameLength || !entry.starts_with(kNewFilePrefix)) return {};
  const std::string_view digits = entry.substr(kNewFilePrefix.size(), kProcessDigits);
  const std::string_view unique = entry.substr(kNewFilePrefix.size() + kProcessDigits + 1);
  if (entry[kNewFilePrefix.size() + kProcessDigits] != '-') return {};
  for (char c : unique) {
    if (!IsLetterOrDigit(c)) return {};
  }
  std::uint32_t process = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), process);
  // Ten digits can exceed 32 bits (9999999999 sets `ec`), and a stray letter stops the parse
  // before the end.
  if (ec != std::errc() || end != digits.data() + digits.size() || process == 0) return {};
  return process;
}

}  // namespace qorvex
