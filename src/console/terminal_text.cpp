#include "console/terminal_text.h"

#ifdef _WIN32
#include "win32/encoding.h"
#else
#include "posix/encoding.h"
#endif
#include "text/cp932_bytes.h"

namespace qorvex {
namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Caret notation, as a terminal echoes control keys and `cat -v` shows them:
// ESC ^[, CR ^M, TAB ^I, DEL ^?. Not "\x1b": a backslash separates the
// directories of the names shown.
std::string Caret(unsigned char c) { return {'^', static_cast<char>(c == 0x7f ? '?' : c + 0x40)}; }

}  // namespace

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
      out += Converted(characters) + Caret(c);
      characters.clear();
      ++pos;
      continue;
    }
    std::size_t length = Cp932CharLength(shown, pos);
    // A lead byte before a control is a broken character of its own.
    if (length == 2 && IsControl(static_cast<unsigned char>(shown[pos + 1]))) length = 1;
    characters.append(shown, pos, length);
    pos += length;
  }
  return out + Converted(characters);
}

std::string TerminalText::Converted(const std::string& cp932) const {
  std::string out;
  if (ConvertText("CP932", codeset_.c_str(), cp932, &out)) return out;
  // Character by character, so that one that cannot be shown spoils only itself.
  std::string all;
  for (std::size_t pos = 0; pos < cp932.size();) {
    const std::size_t length = Cp932CharLength(cp932, pos);
    all += ConvertText("CP932", codeset_.c_str(), cp932.substr(pos, length), &out) ? out : "?";
    pos += length;
  }
  return all;
}

std::string TerminalText::Cut(const std::string& cp932, int columns) const {
  const std::string shown = ShownText(cp932);
  std::size_t end = 0;
  for (int used = 0; end < shown.size();) {
    const auto c = static_cast<unsigned char>(shown[end]);
    std::size_t length = IsControl(c) ? 1 : Cp932CharLength(shown, end);
    // As operator() shows it: a lead byte before a control stands alone.
    if (length == 2 && IsControl(static_cast<unsigned char>(shown[end + 1]))) length = 1;
    const int wide = IsControl(c) || length == 2 ? 2 : 1;
    if (used + wide > columns) break;
    used += wide;
    end += length;
  }
  return shown.substr(0, end);
}

bool TerminalText::ToCp932(const std::string& typed, std::string* cp932) const {
  return ConvertText(codeset_.c_str(), "CP932", typed, cp932);
}

}  // namespace qorvex
