// --format=grep: PATH:LINE:TEXT a line, so that Vim's quickfix list, VS
// Code's terminal links and grep tools open the place.
#pragma once

#include "formats/match_format.h"

namespace qorvex {

class OutputEncoding;

// The path and the text in `encoding` (the terminal's); a tab of the line
// stays a tab, and every other control character is shown as the encoding
// shows it (in caret notation on a console), so that no module line can
// send the terminal a command.
class GrepFormat : public MatchFormat {
 public:
  explicit GrepFormat(const OutputEncoding& encoding) : encoding_(encoding) {}
  std::unique_ptr<SelectedLineSink> ForModule(const MatchedModule& module,
                                              ByteSink& out) const override;

 private:
  const OutputEncoding& encoding_;
};

}  // namespace qorvex
