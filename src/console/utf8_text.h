// Texts of the core in UTF-8 for a reader that is a program (--format=json):
// every character as it is, controls included, for the format escapes what
// its syntax needs.
#pragma once

#include <string>

#include "formats/output_encoding.h"

namespace qorvex {

// A character with no Unicode form (a lone lead byte, a byte CP932 leaves
// unassigned) becomes U+FFFD, the replacement character, so that the text is
// always valid UTF-8 and a reader can tell a lost character from a "?".
class Utf8Text : public OutputEncoding {
 public:
  std::string operator()(const std::string& cp932) const override;
};

}  // namespace qorvex
