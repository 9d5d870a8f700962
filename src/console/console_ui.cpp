#include "console/console_ui.h"

#include <algorithm>
#include <optional>

#include "console/console_settings_form.h"
#include "posix/encoding.h"
#include "text/cp932_bytes.h"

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

TerminalText::TerminalText(std::string codeset) : codeset_(std::move(codeset)) {
  if (codeset_.empty() || codeset_ == "ANSI_X3.4-1968" || codeset_ == "ASCII") codeset_ = "UTF-8";
}

std::string TerminalText::operator()(const std::string& cp932) const {
  std::string shown = ShownText(cp932);
  std::replace(shown.begin(), shown.end(), '\r', '\n');
  std::string out;
  return ConvertText("CP932", codeset_.c_str(), shown, &out) ? out : shown;
}

std::string TerminalText::FromUtf8(const std::string& utf8) const {
  std::string out;
  return ConvertText("UTF-8", codeset_.c_str(), utf8, &out) ? out : utf8;
}

bool TerminalText::ToCp932(const std::string& typed, std::string* cp932) const {
  return ConvertText(codeset_.c_str(), "CP932", typed, cp932);
}

ConsoleUserInterface::ConsoleUserInterface(std::istream& in, std::ostream& err, TerminalText text,
                                           ConsoleOptions options)
    : in_(in), err_(err), text_(std::move(text)), options_(options) {}

ConsoleUserInterface::~ConsoleUserInterface() { EndStatus(); }

Answer ConsoleUserInterface::Ask(const std::string& text) {
  if (options_.answerYes) {
    // Not asked, so --quiet may drop it.
    if (!options_.quiet) {
      EndStatus();
      err_ << "QORVEX: " << text_(text) << "\n" << text_.FromUtf8("→ OK (--yes)") << "\n";
    }
    return Answer::kOk;
  }
  EndStatus();
  err_ << "QORVEX: " << text_(text) << "\n";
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
    err_ << text_(progress_) << " " << text_(project_) << "\n";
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
  err_ << "\r\x1b[K" << text_(progress_) << " " << text_(project_);
  if (!module_.empty()) err_ << "  [" << modulesDone_ << "] " << text_(module_);
  err_ << std::flush;
  statusShown_ = true;
}

void ConsoleUserInterface::EndStatus() {
  if (!statusShown_) return;
  err_ << "\n";
  statusShown_ = false;
}

void ConsoleUserInterface::Report(const std::string& text) {
  EndStatus();
  err_ << "QORVEX: " << text_(text) << "\n";
}

}  // namespace qorvex
