/*
 * Matches in one loop without recursion; a later '*' replaces the earlier one as the place to fall
 * back to.
 */
#include "text/wildcard.h"

#include "text/cp932_bytes.h"

namespace qorvex {

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string::npos) {
      // The '*' takes one more byte: "*b" on "abb" falls back at 'a' and again after the first
      // 'b'.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace qorvex
