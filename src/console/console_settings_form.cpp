#include "console/console_settings_form.h"

#include <cstddef>

#include "console/lost_stream.h"

namespace qorvex {
namespace {

// In CP932 a character's bytes are also its columns on a terminal (one for
// single-byte, two for double-byte characters), so labels are padded by bytes.
constexpr std::size_t kLabelColumns = 22;

std::string Padded(std::string padded, std::size_t columns) {
  if (padded.size() < columns) padded.append(columns - padded.size(), ' ');
  return padded;
}

// The entry a line selects (1 to `count`), or 0 when the line is not such a
// number and is therefore typed text.
std::size_t EntryNumber(const std::string& line, std::size_t count) {
  if (line.empty()) return 0;
  std::size_t number = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + static_cast<std::size_t>(c - '0');
    if (number > count) return 0;
  }
  return number;
}

}  // namespace

ConsoleSettingsForm::ConsoleSettingsForm(std::istream& in, std::ostream& out,
                                         const TerminalText& text, SettingsDialog& dialog)
    : in_(in), out_(out), text_(text), dialog_(dialog) {}

void ConsoleSettingsForm::Run() {
  boxes_.clear();
  for (int box = 0; box < kDialogBoxCount; ++box) boxes_.push_back(dialog_.Load(box));
  for (;;) {
    ShowForm();
    std::string line;
    if (!ReadLine(&line)) return;  // no box is open, so nothing is stored
    if (line.empty()) return;      // the button
    if (line.size() == 1 && line[0] >= '1' && line[0] < '1' + kDialogBoxCount) {
      if (EditBox(line[0] - '1') == Left::kInputEnded) return;
      continue;
    }
    out_ << Text(MessageId::kFormWhichBox) << "\n";
  }
}

void ConsoleSettingsForm::ShowForm() {
  out_ << "\n" << Text(MessageId::kFormTitle) << "\n";
  for (int box = 0; box < kDialogBoxCount; ++box) {
    out_ << "  " << box + 1 << "  " << text_(Padded(dialog_.Label(box), kLabelColumns)) << "  "
         << Shown(boxes_[box].text) << "\n";
  }
  out_ << "     " << Text(MessageId::kDialogInformation) << "\n"
       << Text(MessageId::kFormPrompt) << std::flush;
}

ConsoleSettingsForm::Left ConsoleSettingsForm::EditBox(int box) {
  BoxContents& contents = boxes_[box];
  out_ << "\n" << text_(dialog_.Label(box)) << "  " << Shown(contents.text) << "\n";
  for (std::size_t i = 0; i < contents.entries.size(); ++i) {
    out_ << "  " << i + 1 << "  " << Shown(contents.entries[i]) << "\n";
  }
  for (;;) {
    out_ << Text(MessageId::kBoxPrompt) << std::flush;
    std::string line;
    if (!ReadLine(&line)) {
      // The close command: the box that has the focus keeps what it holds.
      out_ << "\n" << Text(MessageId::kClosedAtEndOfInput) << "\n";
      dialog_.StoreBox(box, contents.text);
      return Left::kInputEnded;
    }
    if (line.empty()) break;
    if (std::size_t n = EntryNumber(line, contents.entries.size())) {
      contents.text = contents.entries[n - 1];
      break;
    }
    std::string typed;
    if (text_.ToCp932(line[0] == '=' ? line.substr(1) : line, &typed)) {
      contents.text = typed;
      break;
    }
    out_ << Text(MessageId::kNotCp932) << "\n";
  }
  dialog_.StoreBox(box, contents.text);
  return Left::kBox;
}

bool ConsoleSettingsForm::ReadLine(std::string* line) {
  // Each line read answers what the form has just shown.
  EndIfLost(out_);
  if (!std::getline(in_, *line)) return false;
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

std::string ConsoleSettingsForm::Text(MessageId id) const {
  return text_(dialog_.catalogue().Text(id));
}

std::string ConsoleSettingsForm::Shown(const std::string& cp932) const {
  return "[" + text_(cp932) + "]";
}

}  // namespace qorvex
