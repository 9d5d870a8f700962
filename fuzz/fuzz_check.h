// What the fuzz targets share: a check that stays on in optimised builds and
// names the broken invariant, so that libFuzzer records the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace qorvex::fuzz {

// Does not return, so a caller needs no path for the case after a failed check. An empty detail
// leaves out the second line.
[[noreturn]] inline void Broken(const char* what, const char* file, int line,
                                const std::string& detail = {}) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
  if (!detail.empty()) std::fprintf(stderr, "  %s\n", detail.c_str());
  // abort raises SIGABRT, which libFuzzer catches to save the input; a plain return would let the
  // run go on.
  std::abort();
}

// Shows bytes with every byte outside printable ASCII escaped.
inline std::string Visible(const std::string& bytes, std::size_t limit = 400) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
    // Plain char may be signed: without the cast 0x81 could be negative, and c >> 4 would index
    // before kHex.
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // The backslash is escaped too, as \x5c, so a literal "\x41" in the input cannot pass for an
    // escaped byte.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  // The limit counts input bytes, not output: 400 escaped bytes give 1600 characters before the
  // dots.
  if (bytes.size() > limit) out += "...";
  return out;
}

}  // namespace qorvex::fuzz

#define FUZZ_CHECK(cond)                                            \
  do {                                                              \
    if (!(cond)) ::qorvex::fuzz::Broken(#cond, __FILE__, __LINE__); \
  } while (0)

// The references evaluate each argument once and keep temporaries alive through the block; the
// detail text is built only on a mismatch.
#define FUZZ_CHECK_TEXT(a, b)                                                                    \
  do {                                                                                           \
    const auto& fuzzA = (a);                                                                     \
    const auto& fuzzB = (b);                                                                     \
    if (!(fuzzA == fuzzB)) {                                                                     \
      ::qorvex::fuzz::Broken(#a " == " #b, __FILE__, __LINE__,                                   \
                             "got      " + ::qorvex::fuzz::Visible(std::string(fuzzA)) +         \
                                 "\n  expected " + ::qorvex::fuzz::Visible(std::string(fuzzB))); \
    }                                                                                            \
  } while (0)
