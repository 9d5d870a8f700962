// How an output spells the core's CP932 texts for whoever reads it: a
// terminal's encoding, say, chosen at the boundary.
#pragma once

#include <string>

namespace qorvex {

class OutputEncoding {
 public:
  virtual ~OutputEncoding() = default;
  // `cp932` (names with no CP932 form as ShownText shows them) as its reader
  // gets it.
  virtual std::string operator()(const std::string& cp932) const = 0;
};

}  // namespace qorvex
