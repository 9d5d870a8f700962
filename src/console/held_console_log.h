// The logs of directories that run side by side (-j): each holds what the
// console would print for its directory but the progress, and prints it
// whole.
#pragma once

#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "console/console_log.h"
#include "console/terminal_text.h"
#include "directories/held_log.h"

namespace qorvex {

class HeldConsoleLog : public HeldLog {
 public:
  // Prints on `err`, each line behind `directory` and ": "; `quiet` as the
  // console's --quiet.
  HeldConsoleLog(std::ostream& err, TerminalText text, const Catalogue& catalogue, bool quiet,
                 const std::string& directory);

  RunLog& log() override { return log_; }
  void PrintHeld() override;

 private:
  std::ostream& err_;
  std::string prefix_;  // in the terminal's encoding
  std::ostringstream held_;
  ConsoleLog log_;
};

class HeldConsoleLogs : public HeldLogs {
 public:
  HeldConsoleLogs(std::ostream& err, TerminalText text, const Catalogue& catalogue, bool quiet)
      : err_(err), text_(std::move(text)), catalogue_(catalogue), quiet_(quiet) {}
  std::unique_ptr<HeldLog> For(const std::string& directory) override {
    return std::make_unique<HeldConsoleLog>(err_, text_, catalogue_, quiet_, directory);
  }

 private:
  std::ostream& err_;
  TerminalText text_;
  const Catalogue& catalogue_;
  bool quiet_;
};

}  // namespace qorvex
