#include "settings/number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "text/cp932_bytes.h"

namespace qorvex {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whole numbers up to 15 digits come out as plain digits, like Basic's Str$;
// fractions keep their leading zero ("0.5"); at most 15 significant digits are
// kept, and from 1E+15 up or below 0.0001 the form is mantissa, "E", sign and
// at least two exponent digits ("1.5E+20", "1E-05"). Never locale-dependent.
std::string FormatUnsigned(double v) {
  if (v == 0) return "0";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
  std::string text(buffer, result.ptr);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

}  // namespace

double ReadLeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t start = i;

  // Where the first significant digit stands relative to the decimal point,
  // to tell an overflow from an underflow below.
  long magnitude = 0;
  bool seenDigit = false, seenNonZero = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    seenDigit = true;
    if (text[i] != '0') seenNonZero = true;
    if (seenNonZero) ++magnitude;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      seenDigit = true;
      if (seenNonZero) continue;
      if (text[i] != '0') {
        seenNonZero = true;
      } else {
        --magnitude;
      }
    }
  }
  if (!seenDigit) return 0;

  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
    if (j < text.size() && IsDigit(text[j])) {
      for (; j < text.size() && IsDigit(text[j]); ++j) {
        if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
      }
      if (negativeExponent) exponent = -exponent;
      i = j;
    }
  }
  if (!seenNonZero) return 0;

  double v = 0;
  auto [end, ec] = std::from_chars(text.data() + start, text.data() + i, v);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Too large for a double: the largest one keeps the sense of "very many";
    // too small: zero.
    v = (magnitude + exponent > 0) ? DBL_MAX : 0.0;
  } else if (ec != std::errc()) {
    return 0;
  }
  return negative ? -v : v;
}

std::string ReadNumber(const std::string& text) {
  return FormatUnsigned(std::fabs(ReadLeadingNumber(text)));
}

}  // namespace qorvex
