#include "console/console_ui.h"

#include <optional>
#include <string_view>

#include "console/console_settings_form.h"
#include "text/cp932_bytes.h"
#include "text/dos_names.h"

namespace qorvex {
namespace {

// Nothing when the answer is not understood.
std::optional<Answer> ParseAnswer(const std::string& raw) {
  std::string answer = LowerAscii(raw);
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

bool RedrawsStatusLine(bool errorIsTerminal, const char* term) {
  return errorIsTerminal && term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

ConsoleUserInterface::ConsoleUserInterface(std::istream& in, std::ostream& err, TerminalText text,
                                           ConsoleOptions options)
    : in_(in), err_(err), text_(std::move(text)), options_(options) {}

ConsoleUserInterface::~ConsoleUserInterface() { EndStatus(); }

Answer ConsoleUserInterface::Ask(const std::vector<std::string>& lines) {
  if (options_.answerYes) {
    // Not asked, so --quiet may drop it.
    if (!options_.quiet) {
      EndStatus();
      err_ << text_.Message(lines) << text_.FromUtf8("→ OK (--yes)") << "\n";
    }
    return Answer::kOk;
  }
  EndStatus();
  err_ << text_.Message(lines);
  for (;;) {
    err_ << text_.FromUtf8("[OK: Enter/1/y  キャンセル: 2/n] ") << std::flush;
    std::string line;
    if (!std::getline(in_, line)) {
      err_ << "\n" << text_.FromUtf8("→ キャンセル (入力の終わり)") << "\n";
      return Answer::kCancel;
    }
    if (std::optional<Answer> answer = ParseAnswer(line)) return *answer;
  }
}

void ConsoleUserInterface::ShowSettingsDialog(SettingsDialog& dialog) {
  EndStatus();
  ConsoleSettingsForm(in_, err_, text_, dialog).Run();
}

void ConsoleUserInterface::NoteDirectory(const std::string& directory) {
  directory_ = directory;
  project_.clear();
  module_.clear();
  modulesDone_ = 0;
}

void ConsoleUserInterface::NoteProject(const std::string& projectFile) {
  project_ = projectFile;
  module_.clear();
  modulesDone_ = 0;
}

void ConsoleUserInterface::SetProgressText(const std::string& text) {
  progress_ = text;
  if (options_.quiet) return;
  if (options_.isTerminal) {
    DrawStatus();
  } else {
    err_ << text_(progress_) << " " << Where() << "\n";
  }
}

void ConsoleUserInterface::NoteModule(const std::string& moduleEntry, int modulesDone) {
  module_ = moduleEntry;
  modulesDone_ = modulesDone;
  if (options_.isTerminal && !options_.quiet) DrawStatus();
}

void ConsoleUserInterface::NoteListingWritten(const std::string& text) {
  if (options_.quiet) return;
  EndStatus();
  err_ << text_(text) << "\n";
}

void ConsoleUserInterface::DrawStatus() {
  err_ << "\r\x1b[K" << text_(progress_) << " " << Where();
  if (!module_.empty()) err_ << "  [" << modulesDone_ << "] " << text_(module_);
  err_ << std::flush;
  statusShown_ = true;
}

std::string ConsoleUserInterface::Where() const {
  if (directory_.empty()) return text_(project_);
  return project_.empty() ? text_(directory_) : text_(JoinPath(directory_, project_));
}

void ConsoleUserInterface::EndStatus() {
  if (!statusShown_) return;
  err_ << "\n";
  statusShown_ = false;
}

void ConsoleUserInterface::Report(const std::string& text) {
  EndStatus();
  err_ << text_.Message({text});
}

}  // namespace qorvex
