// --format=grep on a stream: PATH:LINE:TEXT a line, in the terminal's
// encoding, so that Vim's quickfix list, VS Code's terminal links and grep
// tools open the place.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "console/console_ui.h"
#include "platform/match_output.h"

namespace qorvex {

// A tab of the line stays a tab; every other control character is shown in
// caret notation, as in all the console prints, so that no module line can
// send the terminal a command.
class ConsoleMatchOutput : public MatchOutput {
 public:
  ConsoleMatchOutput(std::ostream& out, TerminalText text) : out_(out), text_(std::move(text)) {}

  void BeginMatch(const std::string& path, long long lineNumber) override;
  void MatchPart(std::string_view bytes) override;
  void EndMatch() override;

 private:
  void Put(const std::string& cp932);

  std::ostream& out_;
  TerminalText text_;
  std::string path_;       // of the last match, and
  std::string shownPath_;  // as the terminal gets it
  std::string pending_;    // a lead byte whose second byte is in the next part
};

}  // namespace qorvex
