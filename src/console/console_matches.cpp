#include "console/console_matches.h"

#include "text/cp932_bytes.h"

namespace qorvex {
namespace {

// Printable ASCII is the same bytes in CP932 and in every encoding a
// terminal uses, so most module lines need no conversion at all.
bool IsPlainAscii(std::string_view text) {
  for (const char c : text) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

}  // namespace

void ConsoleMatchOutput::BeginMatch(const std::string& path, long long lineNumber) {
  if (path != path_) {
    path_ = path;
    shownPath_ = IsPlainAscii(path) ? path : text_(path);
  }
  out_ << shownPath_ << ':' << lineNumber << ':';
  pending_.clear();
}

void ConsoleMatchOutput::MatchPart(std::string_view bytes) {
  std::string text = pending_;
  text.append(bytes);
  pending_.clear();
  // A double-byte character may be split between two parts.
  std::size_t last = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += Cp932CharLength(text, pos)) last = pos;
  if (!text.empty() && last + 1 == text.size() &&
      IsCp932LeadByte(static_cast<unsigned char>(text.back()))) {
    pending_ = text.back();
    text.pop_back();
  }
  Put(text);
}

void ConsoleMatchOutput::EndMatch() {
  Put(pending_);
  pending_.clear();
  out_ << '\n';
}

void ConsoleMatchOutput::Put(const std::string& cp932) {
  if (IsPlainAscii(cp932)) {
    out_ << cp932;
    return;
  }
  for (std::size_t start = 0; start <= cp932.size();) {
    std::size_t tab = cp932.find('\t', start);
    if (tab == std::string::npos) tab = cp932.size();
    out_ << text_(cp932.substr(start, tab - start));
    if (tab == cp932.size()) break;
    out_ << '\t';
    start = tab + 1;
  }
}

}  // namespace qorvex
