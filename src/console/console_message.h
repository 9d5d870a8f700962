// The one writer of messages on the console: every question, notice and
// error the program prints on a terminal or a pipe goes through it, so that
// each begins with the program's prefix and no caller glues one.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "console/terminal_text.h"
#include "messages/catalogue.h"

namespace qorvex {

// Lines as the terminal shows them, each through `text` and ended by LF,
// with no prefix: what the program prints that is no diagnostic (--help).
std::string ShownLines(const TerminalText& text, const std::vector<std::string>& lines);

// A message as its lines (Catalogue::Lines): the catalogue's prefix
// ("qorvex: ") before the first, each line shown through `text` and ended by
// LF. The breaks between the lines are the message's own; a control inside
// a line (an LF or ESC in a name) is shown as `text` shows it, never acted on.
std::string ConsoleMessage(const TerminalText& text, const Catalogue& catalogue,
                           const std::vector<std::string>& lines);

// Each message in turn as above, each behind its own prefix, as GNU tools
// print one diagnostic after another.
std::string ConsoleMessages(const TerminalText& text, const Catalogue& catalogue,
                            const std::vector<Message>& messages);

// ConsoleMessages on `err`.
void PrintError(std::ostream& err, const TerminalText& text, const Catalogue& catalogue,
                const std::vector<Message>& messages);

}  // namespace qorvex
