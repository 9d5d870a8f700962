/*
 * The log writes into a string stream, and PrintHeld later empties that stream, prefixes each line
 * and writes the block to the error stream in one go.
 */
#include "console/held_console_log.h"

#include "console/lost_stream.h"

namespace qorvex {

// prefix_ is declared before log_ and so is made first, while `text` has not yet been moved away.
HeldConsoleLog::HeldConsoleLog(std::ostream& err, TerminalText text, const Catalogue& catalogue,
                               bool quiet, const std::string& directory)
    : err_(err),
      prefix_(text(directory) + ": "),
      log_(held_, std::move(text), catalogue,
           {.quiet = quiet, .status = StatusLine::kNone, .closingLines = true}) {}

void HeldConsoleLog::PrintHeld() {
  const std::string held = held_.str();
  held_.str({});
  std::string block;
  for (std::size_t start = 0; start < held.size();) {
    std::size_t end = held.find('\n', start);
    // A last line without a newline ends at the final byte: in "a\nb", end is 2 and start becomes
    // 3, which ends the loop.
    if (end == std::string::npos) end = held.size() - 1;
    block += prefix_;
    block.append(held, start, end + 1 - start);
    start = end + 1;
  }
  if (!block.empty() && block.back() != '\n') block += '\n';
  err_ << block << std::flush;
  EndIfLost(err_);
}

}  // namespace qorvex
