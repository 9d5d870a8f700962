/*
 * Turns CP932 text into the terminal's encoding and carries on the dialogue with the user over the
 * input and error streams. Names and messages pass through TerminalText, which splits control
 * bytes off before the rest is converted; the status line's own escape sequence goes straight to
 * the stream instead. The Note and progress calls leave their values in fields from which the
 * status line is redrawn. A drawn status line stays open, without a line end, so output that must
 * start on a fresh line calls EndStatus first.
 */
#include "console/console_ui.h"

#include <optional>
#include <string_view>

#include "console/console_settings_form.h"
#ifdef _WIN32
#include "win32/encoding.h"
#else
#include "posix/encoding.h"
#endif
#include "text/cp932_bytes.h"
#include "text/dos_names.h"

namespace qorvex {
namespace {

// Nothing when the answer is not understood.
std::optional<Answer> ParseAnswer(const std::string& raw) {
  std::string answer = LowerAscii(raw);
  // getline leaves the CR of a CRLF line: "Y\r" is lowered to "y\r" and trimmed to "y", and a bare
  // "\r" becomes the empty line, which counts as OK.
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

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Caret notation, as a terminal echoes control keys and `cat -v` shows them:
// ESC ^[, CR ^M, TAB ^I, DEL ^?. Not "\x1b": a backslash separates the
// directories of the names shown.
std::string Caret(unsigned char c) { return {'^', static_cast<char>(c == 0x7f ? '?' : c + 0x40)}; }

}  // namespace

bool RedrawsStatusLine(bool errorIsTerminal, const char* term) {
  // The null test has to come before the string_view, which must not be built from a null pointer.
  return errorIsTerminal && term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

TerminalText::TerminalText(std::string codeset) : codeset_(std::move(codeset)) {
  if (codeset_.empty() || codeset_ == "ANSI_X3.4-1968" || codeset_ == "ASCII") codeset_ = "UTF-8";
}

std::string TerminalText::operator()(const std::string& cp932) const {
  const std::string shown = ShownText(cp932);
  std::string out;
  std::string characters;  // converted together, up to the next control
  for (std::size_t pos = 0; pos < shown.size();) {
    const auto c = static_cast<unsigned char>(shown[pos]);
    if (IsControl(c)) {
      // The run before the control is converted first to keep the order: "AB", ESC, "C" gives
      // AB^[C, the C being added after the loop.
      out += Converted(characters) + Caret(c);
      characters.clear();
      ++pos;
      continue;
    }
    std::size_t length = Cp932CharLength(shown, pos);
    // A lead byte before a control is a broken character of its own.
    if (length == 2 && IsControl(static_cast<unsigned char>(shown[pos + 1]))) length = 1;
    // 0x83 before ESC is thus taken alone, and the next round shows the ESC as ^[ instead of
    // hiding it as a trail byte. At the end of the text, shown[pos + 1] is the terminating NUL,
    // which counts as a control too.
    characters.append(shown, pos, length);
    pos += length;
  }
  return out + Converted(characters);
}

std::string TerminalText::FromSystem(const std::string& utf8) const {
  return (*this)(Utf8ToCp932(utf8));
}

std::string TerminalText::Converted(const std::string& cp932) const {
  std::string out;
  if (ConvertText("CP932", codeset_.c_str(), cp932, &out)) return out;
  // Character by character, so that one that cannot be shown spoils only itself.
  std::string all;
  for (std::size_t pos = 0; pos < cp932.size();) {
    const std::size_t length = Cp932CharLength(cp932, pos);
    // A double-byte character that fails gives one "?", not one for each byte.
    all += ConvertText("CP932", codeset_.c_str(), cp932.substr(pos, length), &out) ? out : "?";
    pos += length;
  }
  return all;
}

std::string TerminalText::Message(const std::vector<std::string>& lines) const {
  std::string shown = "QORVEX: ";
  for (const std::string& line : lines) shown += (*this)(line) + "\n";
  return shown;
}

// All or nothing, and controls pass unchanged, unlike operator(); so it suits the program's fixed
// texts, not names.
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

Answer ConsoleUserInterface::Ask(const std::vector<std::string>& lines) {
  // The input stream is not read on this path.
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
    // Tests whether an answer was understood, not which one, so Cancel also ends the loop;
    // anything else repeats the prompt without the message.
    if (std::optional<Answer> answer = ParseAnswer(line)) return *answer;
  }
}

void ConsoleUserInterface::ShowSettingsDialog(SettingsDialog& dialog) {
  EndStatus();
  ConsoleSettingsForm(in_, err_, text_, dialog).Run();
}

// Clears what belongs to the previous directory, as NoteProject does for a project, so calls must
// go from directory to project to module.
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
    // Without redrawing, each progress text gets a full line, and modules are not reported at all.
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
  // CR returns to the first column and ESC [K erases to the end of the line, so a shorter status
  // leaves no rest of a longer one.
  err_ << "\r\x1b[K" << text_(progress_) << " " << Where();
  if (!module_.empty()) err_ << "  [" << modulesDone_ << "] " << text_(module_);
  err_ << std::flush;
  statusShown_ = true;
}

std::string ConsoleUserInterface::Where() const {
  if (directory_.empty()) return text_(project_);
  return project_.empty() ? text_(directory_) : text_(JoinPath(directory_, project_));
}

// Does nothing unless a status line is open, so callers need not check and a second call adds no
// blank line.
void ConsoleUserInterface::EndStatus() {
  if (!statusShown_) return;
  err_ << "\n";
  statusShown_ = false;
}

// Printed even under quiet, unlike NoteListingWritten.
void ConsoleUserInterface::Report(const std::string& text) {
  EndStatus();
  err_ << text_.Message({text});
}

}  // namespace qorvex
