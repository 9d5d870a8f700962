// --format=json: JSON Lines, one object a selected line, for programs:
// {"project", "module", "path", "line", "text"}, and "kind" and "name" when
// the line opens a procedure.
#pragma once

#include "formats/match_format.h"

namespace qorvex {

class OutputEncoding;

// Texts in UTF-8 by `utf8`, which must give valid UTF-8 for any bytes (a
// character without a Unicode form as U+FFFD); the format escapes '"', '\'
// and the controls, so every line parses whatever the module holds. A line
// is escaped as it comes, never held whole; only its first bytes are kept,
// for the procedure's kind and name.
class JsonFormat : public MatchFormat {
 public:
  explicit JsonFormat(const OutputEncoding& utf8) : utf8_(utf8) {}
  std::unique_ptr<SelectedLineSink> ForModule(const MatchedModule& module,
                                              ByteSink& out) const override;

 private:
  const OutputEncoding& utf8_;
};

}  // namespace qorvex
