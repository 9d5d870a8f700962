// The user interface on a terminal or a pipe: questions and notices on the
// error stream, answers read line by line from the input stream. The
// console has no progress window: its log (console/console_log.h) shows
// where the run is.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "console/console_log.h"
#include "console/terminal_text.h"
#include "platform/user_interface.h"

namespace qorvex {

class ConsoleUserInterface : public UserInterface {
 public:
  // Questions and notices go to `err` after `log` has ended its status line.
  // The prompts are `catalogue`'s.
  ConsoleUserInterface(std::istream& in, std::ostream& err, TerminalText text,
                       const Catalogue& catalogue, ConsoleLog& log);

  Answer Ask(const std::vector<std::string>& lines) override;
  void ShowSettingsDialog(SettingsDialog& dialog) override;
  void ShowProgressWindow(const std::string&) override {}
  void HandlePendingEvents() override {}
  void Report(const std::vector<std::string>& lines) override { log_.NoteNotice(lines); }

 private:
  std::istream& in_;
  std::ostream& err_;
  TerminalText text_;
  const Catalogue& catalogue_;
  ConsoleLog& log_;
};

}  // namespace qorvex
