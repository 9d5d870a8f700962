#include "run/listing_layout.h"

#include <charconv>
#include <cstring>

namespace qorvex {
namespace {

// The listing's own text, in CP932: data of the listing's layout, the same
// whatever the language of the run's messages.
constexpr char kOpenBracket[] = "\x81\x79";                // 【
constexpr char kCloseBracket[] = "\x81\x7a";               // 】
constexpr char kProjectTotal[] = "\x81\x79total\x81\x7a";  // 【total】
constexpr char kModuleTotal[] = "[total]  ";

std::string CountField(long long count) {
  std::string digits = std::to_string(count);
  return digits.size() >= 6 ? digits : std::string(6 - digits.size(), ' ') + digits;
}

}  // namespace

std::string ListingName(const std::string& projectFile, const std::string& extensions) {
  // The extension is what follows the last dot, so ORDERS.OLD.MAK keeps its
  // own listing beside that of ORDERS.MAK. Names from the "*.mak" listing
  // always hold a dot; one without gets it added.
  const std::size_t dot = projectFile.rfind('.');
  if (dot == std::string::npos) return projectFile + "." + extensions;
  return projectFile.substr(0, dot + 1) + extensions;
}

std::string HeaderLine(const std::string& projectFile) {
  return kOpenBracket + projectFile + kCloseBracket;
}

std::string ModuleTotalLine(long long count) { return kModuleTotal + CountField(count); }

std::string ProjectTotalLine(long long count) { return kProjectTotal + CountField(count); }

std::size_t AppendPaddedPrefix(std::string* out, const std::string& moduleEntry,
                               long long lineNumber, long long* width) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, lineNumber);
  const auto numberLength = static_cast<std::size_t>(end - digits);
  const std::size_t prefix = moduleEntry.size() + numberLength + 3;
  *width = PrefixWidthFor(static_cast<long long>(prefix), *width);
  // Grown once, blanks and all, and the prefix written over them: every
  // selected line comes here, and four appends cost more than the line.
  const std::size_t at = out->size();
  out->resize(at + static_cast<std::size_t>(*width), ' ');
  char* p = out->data() + at;
  std::memcpy(p, moduleEntry.data(), moduleEntry.size());
  p += moduleEntry.size();
  *p++ = '(';
  std::memcpy(p, digits, numberLength);
  p += numberLength;
  p[0] = ')';
  p[1] = ':';
  return prefix;
}

long long PrefixWidthFor(long long prefixLength, long long prefixWidth) {
  return prefixLength >= prefixWidth ? prefixLength + 3 : prefixWidth;
}

}  // namespace qorvex
