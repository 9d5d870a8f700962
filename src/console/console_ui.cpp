/*
 * Puts questions to the user on the error stream and reads the answers as lines of input. Both
 * entry points first end the log's status line, so that their text does not run on from it. The
 * settings dialog is handed to a ConsoleSettingsForm, which works on the same two streams until
 * the form is closed.
 */
#include "console/console_ui.h"

#include <optional>

#include "console/console_message.h"
#include "console/console_settings_form.h"
#include "console/lost_stream.h"
#include "text/cp932_bytes.h"

namespace qorvex {
namespace {

// Nothing when the answer is not understood.
std::optional<Answer> ParseAnswer(const std::string& raw) {
  std::string answer = LowerAscii(raw);
  // getline leaves the CR of a CRLF line ending: "ok\r" becomes "ok", and a lone "\r" counts as
  // the empty line, which is OK.
  if (!answer.empty() && answer.back() == '\r') answer.pop_back();
  if (answer.empty() || answer == "1" || answer == "ok" || answer == "o" || answer == "y" ||
      answer == "yes") {
    return Answer::kOk;
  }
  if (answer == "2" || answer == "cancel" || answer == "c" || answer == "n" || answer == "no") {
    return Answer::kCancel;
  }
  return std::nullopt;
}

}  // namespace

ConsoleUserInterface::ConsoleUserInterface(std::istream& in, std::ostream& err, TerminalText text,
                                           const Catalogue& catalogue, ConsoleLog& log)
    : in_(in), err_(err), text_(std::move(text)), catalogue_(catalogue), log_(log) {}

Answer ConsoleUserInterface::Ask(const std::vector<std::string>& lines) {
  log_.EndStatus();
  err_ << ConsoleMessage(text_, catalogue_, lines);
  for (;;) {
    err_ << text_(catalogue_.Text(MessageId::kAnswerPrompt)) << std::flush;
    EndIfLost(err_);
    std::string line;
    if (!std::getline(in_, line)) {
      err_ << "\n" << text_(catalogue_.Text(MessageId::kCancelledAtEndOfInput)) << "\n";
      return Answer::kCancel;
    }
    // An answer not understood, such as "maybe", brings the prompt again but not the question's
    // lines.
    if (std::optional<Answer> answer = ParseAnswer(line)) return *answer;
  }
}

void ConsoleUserInterface::ShowSettingsDialog(SettingsDialog& dialog) {
  log_.EndStatus();
  ConsoleSettingsForm(in_, err_, text_, dialog).Run();
}

}  // namespace qorvex
