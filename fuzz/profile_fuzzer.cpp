// The profile reader and writer on arbitrary INI bytes, through the helpers
// the program uses (GetIniString, PutIniString) and the store over the
// in-memory file system.
//
// Input (FuzzedDataProvider): the file's bytes first (a backslash is written
// twice; a backslash and another byte end the file), then operations.
//
// What must hold:
// - a read never crashes and gives what the read rules of ini_text.h give,
//   or the fallback, cut to 80 bytes (never inside a double-byte character)
//   and at a NUL;
// - a write gives exactly the file that the layout rules of ini_text.h
//   describe, so every byte of every other line is kept; reading the key
//   back gives the value as the read rules make it (first line only, blanks
//   and one pair of quotes dropped, 80 bytes); every other key reads as
//   before;
// - a removal drops exactly the key's lines (or the sections) and nothing
//   else; removing from a missing file creates nothing;
// - a write whose replacement step fails, or that cannot read the old file,
//   leaves the old file whole.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fakes/fake_file_system.h"
#include "fakes/fault_injection_file_system.h"
#include "fuzz_check.h"
#include "settings/ini_profile_store.h"
#include "settings/profile_helpers.h"

namespace {

using namespace qorvex;

constexpr char kWritten[] = "C:\\QORVEX\\QORVEX.INI";
constexpr char kRead[] = "C:\\QORVEX\\qorvex.ini";  // the same file in other letter case
constexpr std::size_t kLimit = 80;

// ---- The read and layout rules, rebuilt from ini_text.h's description. ----

bool Lead(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 0x81 && u <= 0x9F) || (u >= 0xE0 && u <= 0xFC);
}
bool Trail(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 0x40 && u <= 0x7E) || (u >= 0x80 && u <= 0xFC);
}
std::size_t CharLength(std::string_view s, std::size_t i) {
  return Lead(s[i]) && i + 1 < s.size() ? 2 : 1;
}
bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && Blank(s[b])) ++b;
  while (e > b && Blank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    const std::size_t n = CharLength(a, i);
    if (n == 2 ? a.substr(i, 2) != b.substr(i, 2) : Fold(a[i]) != Fold(b[i])) return false;
    i += n;
  }
  return true;
}

enum class Kind { kOther, kBlank, kHeader, kKey };

struct RefLine {
  std::size_t begin = 0, contentEnd = 0, end = 0;
  Kind kind = Kind::kOther;
  std::string name, value;
};

std::vector<RefLine> Parse(std::string_view file) {
  std::vector<RefLine> lines;
  std::size_t pos = 0;
  while (pos < file.size()) {
    RefLine line;
    line.begin = pos;
    std::size_t i = pos;
    while (i < file.size() && file[i] != '\r' && file[i] != '\n') ++i;
    line.contentEnd = i;
    if (i < file.size())
      i += (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n') ? 2 : 1;
    line.end = i;
    const std::string text = Trim(file.substr(line.begin, line.contentEnd - line.begin));
    std::size_t close = std::string::npos;
    for (std::size_t k = 0; k < text.size(); k += CharLength(text, k)) {
      if (text[k] == ']') close = k;
    }
    if (text.empty()) {
      line.kind = Kind::kBlank;
    } else if (text[0] == ';') {
      line.kind = Kind::kOther;
    } else if (text[0] == '[' && close != std::string::npos) {
      line.kind = Kind::kHeader;
      line.name = Trim(std::string_view(text).substr(1, close - 1));
    } else if (std::size_t eq = text.find('='); eq != std::string::npos) {
      line.kind = Kind::kKey;
      line.name = Trim(std::string_view(text).substr(0, eq));
      line.value = Trim(std::string_view(text).substr(eq + 1));
    }
    lines.push_back(std::move(line));
    pos = i;
  }
  return lines;
}

// Line indices [header, stop) of every section of that name, in file order.
std::vector<std::pair<std::size_t, std::size_t>> Sections(const std::vector<RefLine>& lines,
                                                          std::string_view section) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  const std::string want = Trim(section);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind != Kind::kHeader || !SameName(lines[i].name, want)) continue;
    std::size_t stop = i + 1;
    while (stop < lines.size() && lines[stop].kind != Kind::kHeader) ++stop;
    found.emplace_back(i, stop);
  }
  return found;
}

std::optional<std::size_t> KeyLine(const std::vector<RefLine>& lines,
                                   std::pair<std::size_t, std::size_t> section,
                                   std::string_view key) {
  const std::string want = Trim(key);
  for (std::size_t i = section.first + 1; i < section.second; ++i) {
    if (lines[i].kind == Kind::kKey && SameName(lines[i].name, want)) return i;
  }
  return std::nullopt;
}

std::string Unquoted(const std::string& v) {
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

std::optional<std::string> Lookup(std::string_view file, std::string_view section,
                                  std::string_view key) {
  const std::vector<RefLine> lines = Parse(file);
  const auto sections = Sections(lines, section);
  if (sections.empty()) return std::nullopt;
  const auto found = KeyLine(lines, sections.front(), key);
  if (!found) return std::nullopt;
  return Unquoted(lines[*found].value);
}

// What the caller gets of a text through the 81-byte receive buffer.
std::string ThroughBuffer(const std::string& text) {
  std::size_t n = 0;
  while (n < text.size() && n + CharLength(text, n) <= kLimit) n += CharLength(text, n);
  const std::string kept = text.substr(0, n);
  return kept.substr(0, kept.find('\0'));
}

std::string FirstLine(std::string_view v) {
  return std::string(v.substr(0, v.find_first_of("\r\n")));
}

std::string Written(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view value) {
  const std::vector<RefLine> lines = Parse(file);
  const auto sections = Sections(lines, section);
  const std::string v = FirstLine(value);
  const std::string k = Trim(key);
  std::string out;
  if (sections.empty()) {
    out = file;
    if (!out.empty() && out.back() != '\r' && out.back() != '\n') out += "\r\n";
    return out + "[" + Trim(section) + "]\r\n" + k + "=" + v + "\r\n";
  }
  if (const auto found = KeyLine(lines, sections.front(), key)) {
    const RefLine& line = lines[*found];
    return std::string(file.substr(0, line.begin)) + line.name + "=" + v + "\r\n" +
           std::string(file.substr(line.end));
  }
  std::size_t after = sections.front().first;
  for (std::size_t i = after + 1; i < sections.front().second; ++i) {
    if (lines[i].kind != Kind::kBlank) after = i;
  }
  const RefLine& last = lines[after];
  out = file.substr(0, last.end);
  if (last.end == last.contentEnd) out += "\r\n";
  return out + k + "=" + v + "\r\n" + std::string(file.substr(last.end));
}

// The file without the lines of `key` in the first `section`, or without every
// section of that name; nullopt when there is nothing to remove.
std::optional<std::string> Removed(std::string_view file, std::string_view section,
                                   const std::string* key) {
  const std::vector<RefLine> lines = Parse(file);
  const auto sections = Sections(lines, section);
  std::vector<bool> drop(lines.size(), false);
  bool any = false;
  for (std::size_t s = 0; s < sections.size(); ++s) {
    if (key != nullptr && s > 0) break;
    for (std::size_t i = sections[s].first; i < sections[s].second; ++i) {
      const bool dropped =
          key == nullptr || (lines[i].kind == Kind::kKey && SameName(lines[i].name, Trim(*key)));
      if (dropped) drop[i] = any = true;
    }
  }
  if (!any) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!drop[i]) out += file.substr(lines[i].begin, lines[i].end - lines[i].begin);
  }
  return out;
}

// ---- Names the program could use; a profile line cannot carry just any. ----

const char* const kSections[] = {"QORVEX", "qorvex", "option", "OPTION", " Option ", "extensions"};
const char* const kKeys[] = {"EXTENSIONS", "extensions", "auto_open", "AUTO_OPEN1", "STRING",
                             "STRING1",    "settei",     "TXT",       "[/*null]",   " key "};

// Valid CP932, no line end and no NUL (the system's names are C texts).
bool Representable(const std::string& name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '\r' || c == '\n' || c == '\0') return false;
    if (Lead(c)) {
      if (i + 1 >= name.size() || !Trail(name[i + 1])) return false;
      ++i;
    }
  }
  return true;
}

std::string PickSection(FuzzedDataProvider& in) {
  if (in.ConsumeBool()) return kSections[in.ConsumeIntegralInRange<std::size_t>(0, 5)];
  std::string name = in.ConsumeRandomLengthString(24);
  return Representable(name) ? name : kSections[0];
}

std::string PickKey(FuzzedDataProvider& in) {
  if (in.ConsumeBool()) return kKeys[in.ConsumeIntegralInRange<std::size_t>(0, 9)];
  std::string name = in.ConsumeRandomLengthString(24);
  // A key line is split at its first '='; one that begins with ';' or '['
  // would read as a comment or a section.
  const std::string trimmed = Trim(name);
  const bool fits = Representable(name) && name.find('=') == std::string::npos &&
                    (trimmed.empty() || (trimmed[0] != ';' && trimmed[0] != '['));
  return fits ? name : kKeys[0];
}

// In another letter case (single-byte letters only), as the program spells
// its names differently in different places.
std::string OtherCase(const std::string& name) {
  std::string out = name;
  for (std::size_t i = 0; i < out.size(); i += CharLength(out, i)) {
    char& c = out[i];
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 32);
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c + 32);
    }
  }
  return out;
}

// Every (section, key) that a read can find, first occurrences only.
std::vector<std::pair<std::string, std::string>> Pairs(std::string_view file) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string section;
  bool inSection = false;
  for (const RefLine& line : Parse(file)) {
    if (line.kind == Kind::kHeader) {
      section = line.name;
      inSection = true;
    } else if (line.kind == Kind::kKey && inSection && pairs.size() < 64) {
      pairs.emplace_back(section, line.name);
    }
  }
  return pairs;
}

std::string Read(IniProfileStore& store, const std::string& section, const std::string& key,
                 const std::string& fallback) {
  std::string value = fallback;
  GetIniString(store, kRead, section, key, value);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string initial = in.ConsumeRandomLengthString(1 << 16);
  const bool present = !in.ConsumeBool() || !initial.empty();

  FakeFileSystem fs;
  if (present) fs.AddFile(kWritten, initial);
  IniProfileStore store(fs, "");
  const std::string kMissing = "\x01missing";

  for (int op = 0; op < 8 && in.remaining_bytes() > 0; ++op) {
    const bool exists = fs.HasFile(kWritten);
    const std::string before = fs.Contents(kWritten);
    const std::string section = PickSection(in);
    const std::string key = PickKey(in);
    const int kind = in.ConsumeIntegralInRange(0, 5);
    std::string value = in.ConsumeRandomLengthString(200);
    if (kind == 5) value = std::string(kNullSentinel);

    if (kind == 0) {
      // A read, with a fallback that may be longer than the buffer.
      const std::string fallback = value.empty() ? kMissing : value;
      const std::optional<std::string> found = Lookup(before, section, key);
      FUZZ_CHECK_TEXT(Read(store, OtherCase(section), OtherCase(key), fallback),
                      ThroughBuffer(found ? *found : fallback));
      continue;
    }

    if (kind == 1 || kind == 2) {
      // The replacement fails, or the old file cannot be read: nothing
      // changes. The failure goes with its wrapper, so none is left for the
      // next operation.
      using Op = FaultInjectionFileSystem::Op;
      FaultInjectionFileSystem faults(fs);
      faults.FailNth(kind == 1 ? Op::kReplace : Op::kRead, 1);
      IniProfileStore failing(faults, "");
      PutIniString(failing, kWritten, section, key, value);
      // A missing file is not read, so the read failure does not hit it.
      if (kind == 1 || exists) {
        FUZZ_CHECK(fs.HasFile(kWritten) == exists);
        FUZZ_CHECK_TEXT(fs.Contents(kWritten), before);
      }
      continue;
    }

    const auto pairsBefore = Pairs(before);
    std::vector<std::string> valuesBefore;
    for (const auto& [s, k] : pairsBefore) valuesBefore.push_back(Read(store, s, k, kMissing));

    PutIniString(store, kWritten, section, key, value);
    const std::string after = fs.Contents(kWritten);
    bool removedSection = false;
    if (key == kNullSentinel) {
      removedSection = true;
      const auto expected = exists ? Removed(before, section, nullptr) : std::nullopt;
      FUZZ_CHECK(fs.HasFile(kWritten) == exists);
      FUZZ_CHECK_TEXT(after, expected ? *expected : before);
      FUZZ_CHECK(Sections(Parse(after), section).empty());
    } else if (value == kNullSentinel) {
      const auto expected = exists ? Removed(before, section, &key) : std::nullopt;
      FUZZ_CHECK(fs.HasFile(kWritten) == exists);
      FUZZ_CHECK_TEXT(after, expected ? *expected : before);
      FUZZ_CHECK_TEXT(Read(store, OtherCase(section), OtherCase(key), kMissing), kMissing);
    } else {
      FUZZ_CHECK(fs.HasFile(kWritten));
      FUZZ_CHECK_TEXT(after, Written(before, section, key, value));
      FUZZ_CHECK_TEXT(Read(store, OtherCase(section), OtherCase(key), kMissing),
                      ThroughBuffer(Unquoted(Trim(FirstLine(value)))));
    }

    // Every other key reads as it did.
    for (std::size_t i = 0; i < pairsBefore.size(); ++i) {
      const auto& [s, k] = pairsBefore[i];
      const bool sameSection = SameName(Trim(s), Trim(section));
      if (sameSection && (removedSection || SameName(Trim(k), Trim(key)))) continue;
      FUZZ_CHECK_TEXT(Read(store, s, k, kMissing), valuesBefore[i]);
    }
  }
  return 0;
}
