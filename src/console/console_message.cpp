/*
 * Turns messages into terminal text in layers: PrintError writes what ConsoleMessages joins, and
 * that takes each message through ConsoleMessage, which sets the prefix before the output of
 * ShownLines.
 */
#include "console/console_message.h"

namespace qorvex {

std::string ShownLines(const TerminalText& text, const std::vector<std::string>& lines) {
  std::string shown;
  // The LF is added after the conversion, since `text` would show it as a visible control.
  for (const std::string& line : lines) shown += text(line) + "\n";
  return shown;
}

std::string ConsoleMessage(const TerminalText& text, const Catalogue& catalogue,
                           const std::vector<std::string>& lines) {
  // Empty `lines` still give the prefix, with no LF after it.
  return text(catalogue.Text(MessageId::kConsolePrefix)) + ShownLines(text, lines);
}

std::string ConsoleMessages(const TerminalText& text, const Catalogue& catalogue,
                            const std::vector<Message>& messages) {
  std::string shown;
  for (const Message& message : messages) {
    shown += ConsoleMessage(text, catalogue, catalogue.Lines(message));
  }
  return shown;
}

void PrintError(std::ostream& err, const TerminalText& text, const Catalogue& catalogue,
                const std::vector<Message>& messages) {
  err << ConsoleMessages(text, catalogue, messages);
}

}  // namespace qorvex
