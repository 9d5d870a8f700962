// Numbers in settings texts, read the one way Basic's Val reads them: the
// number at the start of the text, whatever follows it.
#pragma once

#include <string>
#include <string_view>

namespace qorvex {

// The number at the start of `text`: after blanks and tabs, a sign, digits,
// a point and digits, and an exponent ("E" or "e", a sign, digits); reading
// stops at the first character that cannot continue it. 0 when the text does
// not begin with a number ("inf" and "nan" are no numbers). A number beyond
// the range of a double gives the largest double, with its sign; one too
// close to zero gives 0.
double ReadLeadingNumber(std::string_view text);

// ReadLeadingNumber written as decimal text without its sign position, so
// "-4" gives "4" and a text that does not begin with a number gives "0".
// Whole numbers up to 15 digits are plain digits; otherwise at most 15
// significant digits, with "E+nn"/"E-nn" from 1E+15 up and below 0.0001
// ("0.5", "1.5E+20", "1E-05"); the largest double is "1.79769313486232E+308".
std::string ReadNumber(const std::string& text);

}  // namespace qorvex
