#include "settings/ini_text.h"

#include <cstddef>
#include <vector>

#include "text/cp932_bytes.h"

namespace qorvex::ini {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  // Blanks and tabs are never the second byte of a double-byte character, so
  // trimming from the right cannot split one.
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Letter case is ignored for single-byte letters only: folding the second
// byte of a double-byte character would make different characters equal
// (\x82\x73 "Ｔ" and \x82\x53 "４").
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    std::size_t n = Cp932CharLength(a, i);
    if (n == 2) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
    } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
      return false;
    }
    i += n;
  }
  return true;
}

enum class Kind { kOther, kBlank, kHeader, kKey };

struct Line {
  std::size_t begin = 0;       // first byte of the line
  std::size_t contentEnd = 0;  // first byte of its line end (or of the next line)
  std::size_t end = 0;         // first byte after its line end
  Kind kind = Kind::kOther;
  std::string_view name;   // section name of a header, key of a key line (trimmed)
  std::string_view value;  // value of a key line (trimmed, quotes kept)
};

// The position of the last ']' of `s` that is a character of its own.
std::size_t LastClosingBracket(std::string_view s) {
  std::size_t found = std::string_view::npos;
  for (std::size_t i = 0; i < s.size(); i += Cp932CharLength(s, i)) {
    if (s[i] == ']') found = i;
  }
  return found;
}

void Classify(std::string_view file, Line* line) {
  std::string_view s = Trim(file.substr(line->begin, line->contentEnd - line->begin));
  if (s.empty()) {
    line->kind = Kind::kBlank;
    return;
  }
  if (s.front() == ';') return;
  if (s.front() == '[') {
    std::size_t close = LastClosingBracket(s);
    if (close != std::string_view::npos) {
      line->kind = Kind::kHeader;
      line->name = Trim(s.substr(1, close - 1));
      return;
    }
  }
  // '=' (0x3D) is never the second byte of a double-byte character.
  std::size_t eq = s.find('=');
  if (eq == std::string_view::npos) return;
  line->kind = Kind::kKey;
  line->name = Trim(s.substr(0, eq));
  line->value = Trim(s.substr(eq + 1));
}

std::vector<Line> SplitLines(std::string_view file) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < file.size()) {
    Line line;
    line.begin = pos;
    std::size_t stop = file.find_first_of("\r\n", pos);
    if (stop == std::string_view::npos) {
      line.contentEnd = line.end = file.size();
    } else {
      line.contentEnd = stop;
      line.end = stop + 1;
      if (file[stop] == '\r' && stop + 1 < file.size() && file[stop + 1] == '\n') ++line.end;
    }
    Classify(file, &line);
    lines.push_back(line);
    pos = line.end;
  }
  return lines;
}

// Line indices [header, stop) of a section: its header and the lines up to
// the next header.
struct SectionRange {
  std::size_t header;
  std::size_t stop;
};

std::size_t SectionStop(const std::vector<Line>& lines, std::size_t header) {
  std::size_t i = header + 1;
  while (i < lines.size() && lines[i].kind != Kind::kHeader) ++i;
  return i;
}

std::optional<SectionRange> FindSection(const std::vector<Line>& lines, std::string_view section,
                                        std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].kind == Kind::kHeader && SameName(lines[i].name, section)) {
      return SectionRange{i, SectionStop(lines, i)};
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<Line>& lines, SectionRange range,
                                   std::string_view key) {
  for (std::size_t i = range.header + 1; i < range.stop; ++i) {
    if (lines[i].kind == Kind::kKey && SameName(lines[i].name, key)) return i;
  }
  return std::nullopt;
}

std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string_view FirstLine(std::string_view value) {
  return value.substr(0, value.find_first_of("\r\n"));
}

// Builds a new file from the old one by dropping byte ranges, which must be
// given in ascending order and must not overlap.
class Remover {
 public:
  explicit Remover(std::string_view file) : file_(file) {}
  void Drop(std::size_t begin, std::size_t end) {
    out_.append(file_.substr(kept_, begin - kept_));
    kept_ = end;
    changed_ = true;
  }
  std::optional<std::string> Result() {
    if (!changed_) return std::nullopt;
    out_.append(file_.substr(kept_));
    return std::move(out_);
  }

 private:
  std::string_view file_;
  std::string out_;
  std::size_t kept_ = 0;
  bool changed_ = false;
};

}  // namespace

std::optional<std::string> FindValue(std::string_view file, std::string_view section,
                                     std::string_view key) {
  std::vector<Line> lines = SplitLines(file);
  std::optional<SectionRange> range = FindSection(lines, Trim(section));
  if (!range) return std::nullopt;
  std::optional<std::size_t> found = FindKey(lines, *range, Trim(key));
  if (!found) return std::nullopt;
  return std::string(StripQuotes(lines[*found].value));
}

std::string WriteValue(std::string_view file, std::string_view section, std::string_view key,
                       std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  value = FirstLine(value);
  std::vector<Line> lines = SplitLines(file);
  std::string out;
  std::optional<SectionRange> range = FindSection(lines, section);

  if (!range) {
    out.append(file);
    if (!out.empty() && out.back() != '\r' && out.back() != '\n') out.append(kLineEnd);
    out.append("[").append(section).append("]").append(kLineEnd);
    out.append(key).append("=").append(value).append(kLineEnd);
    return out;
  }

  if (std::optional<std::size_t> found = FindKey(lines, *range, key)) {
    const Line& line = lines[*found];
    out.append(file.substr(0, line.begin));
    out.append(line.name).append("=").append(value).append(kLineEnd);
    out.append(file.substr(line.end));
    return out;
  }

  std::size_t after = range->header;  // the header itself is never blank
  for (std::size_t i = range->header + 1; i < range->stop; ++i) {
    if (lines[i].kind != Kind::kBlank) after = i;
  }
  const Line& last = lines[after];
  out.append(file.substr(0, last.end));
  if (last.end == last.contentEnd) out.append(kLineEnd);  // the file's last line had no end
  out.append(key).append("=").append(value).append(kLineEnd);
  out.append(file.substr(last.end));
  return out;
}

std::optional<std::string> RemoveKey(std::string_view file, std::string_view section,
                                     std::string_view key) {
  section = Trim(section);
  key = Trim(key);
  std::vector<Line> lines = SplitLines(file);
  Remover remover(file);
  if (std::optional<SectionRange> range = FindSection(lines, section)) {
    for (std::size_t i = range->header + 1; i < range->stop; ++i) {
      if (lines[i].kind == Kind::kKey && SameName(lines[i].name, key)) {
        remover.Drop(lines[i].begin, lines[i].end);
      }
    }
  }
  return remover.Result();
}

std::optional<std::string> RemoveSection(std::string_view file, std::string_view section) {
  section = Trim(section);
  std::vector<Line> lines = SplitLines(file);
  Remover remover(file);
  std::size_t from = 0;
  while (std::optional<SectionRange> range = FindSection(lines, section, from)) {
    std::size_t stopByte = range->stop < lines.size() ? lines[range->stop].begin : file.size();
    remover.Drop(lines[range->header].begin, stopByte);
    from = range->stop;
  }
  return remover.Result();
}

}  // namespace qorvex::ini
