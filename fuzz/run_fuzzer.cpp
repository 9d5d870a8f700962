// A whole run on fuzzed project files, modules and settings in the in-memory
// file system, with a user who answers OK to every question.
//
// Input: records separated by the byte 0x1E. The first record is the
// settings file (none when it is empty); each further one is a file, its name
// up to the first LF, its bytes after it. Project files are P.MAK, P.Q.MAK
// and Q.MAK (in any letter case); other *.mak records are left out.
//
// What must hold: the run ends with exit status 0 and no file left open; a
// listing is named by the text after the project's last dot; a listing that
// would be a project (with EXTENSIONS=Q.MAK, P.MAK's is P.Q.MAK) or one of
// the project's modules is refused and the file kept; every other listing holds the project header,
// one section per module line of the project (separator, "[name]", the selected lines, the module
// total), the separator and the project total, where
// - every selected line is "name(N):", blanks to one width W for the whole
//   listing, and line N of the module exactly as read;
// - the module total counts the module's lines and the project total is the
//   sum of the module totals;
// and, when no module is another project's listing, the listing is byte for
// byte the one that the rules of the scan give (a module named like the
// project's own listing is missing), with one question per missing or binary
// module and pass, and one for a foreign listing (any first line but the
// project's header). A line of any file is a line, whatever it reads: no
// "[/*eof]" ends a project or a module, no "[/*error] 53" makes a module
// missing or a listing absent.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fakes/run_harness.h"
#include "fuzz_check.h"

namespace {

using namespace qorvex;

constexpr char kRecordSeparator = '\x1e';
constexpr std::size_t kMostModuleLines = 40;
const std::string kHeaderOpen = "\x81\x79";                 // 【
const std::string kHeaderClose = "\x81\x7a";                // 】
const std::string kProjectTotal = "\x81\x79total\x81\x7a";  // 【total】
// The project files by their keys, in the byte order in which the run takes them.
const std::map<std::string, std::string> kProjects = {
    {"p.mak", "P.MAK"}, {"p.q.mak", "P.Q.MAK"}, {"q.mak", "Q.MAK"}};

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The fake file system's name rule: letter case ignored, '/' is '\'.
std::string Key(const std::string& name) {
  std::string key;
  for (char c : name) key += c == '/' ? '\\' : Fold(c);
  return key;
}

// Lines as the reader gives them: up to LF, a CR before it dropped, a last
// line without an end kept.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t lf = bytes.find('\n', pos);
    if (lf == std::string::npos) {
      lines.push_back(bytes.substr(pos));
      break;
    }
    std::size_t end = lf > pos && bytes[lf - 1] == '\r' ? lf - 1 : lf;
    lines.push_back(bytes.substr(pos, end - pos));
    pos = lf + 1;
  }
  return lines;
}

// The first occurrence of ".frm" (or, without one, of ".bas"), letters in
// any case, ends the line.
bool NamesModule(const std::string& line) {
  std::string lower;
  for (char c : line) lower += Fold(c);
  std::size_t at = lower.find(".frm");
  if (at == std::string::npos) at = lower.find(".bas");
  return at != std::string::npos && at + 4 == lower.size();
}

// The module lines of a project: every line that names a module, whatever
// else the project's lines read ("[/*eof]", "[/*error] 53" are lines).
std::vector<std::string> ModuleLines(const std::string& project) {
  std::vector<std::string> modules;
  for (const std::string& line : Lines(project)) {
    if (NamesModule(line)) modules.push_back(line);
  }
  return modules;
}

// Whether a listing of this name can be created: its directory is there and
// the name is no directory itself.
bool Creatable(const FakeFileSystem& fs, const std::string& listing) {
  const std::size_t separator = Key(listing).rfind('\\');
  if (separator != std::string::npos && !fs.HasDirectory(listing.substr(0, separator))) {
    return false;
  }
  return !fs.HasDirectory(listing);
}

std::string Count(long long n) {
  std::string digits = std::to_string(n);
  return digits.size() < 6 ? std::string(6 - digits.size(), ' ') + digits : digits;
}

struct Selected {
  long long number;
  std::string text;
};

struct ModuleModel {
  long long count = 0;
  bool asked = false;  // missing or binary: one question a pass
  std::vector<Selected> selected;
};

ModuleModel ScanModel(const std::optional<std::string>& bytes, const std::string& extraction) {
  ModuleModel m;
  if (!bytes) {
    m.asked = true;
    return m;
  }
  const std::vector<std::string> lines = Lines(*bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (i == 0 && !line.empty() && static_cast<unsigned char>(line[0]) >= 252) {
      m.asked = true;
      m.selected.clear();
      m.count = 0;
      return m;
    }
    ++m.count;
    const long long number = static_cast<long long>(i) + 1;
    if (line.starts_with("Sub ")) m.selected.push_back({number, line});
    if (extraction != "0" && !line.empty() && line.find(extraction) != std::string::npos) {
      m.selected.push_back({number, line});
    }
  }
  return m;
}

std::string Prefix(const std::string& entry, long long number) {
  return entry + "(" + std::to_string(number) + "):";
}

struct World {
  std::map<std::string, std::pair<std::string, std::string>> files;  // key -> spelling, bytes
  std::optional<std::string> Bytes(const std::string& name) const {
    auto it = files.find(Key(name));
    if (it == files.end()) return std::nullopt;
    return it->second.second;
  }
};

// A name that is a directory of an earlier file, or an earlier file that is a
// directory of this name: no disk holds both, so such a record is left out.
bool FileAndDirectoryAtOnce(const World& world, const std::string& key) {
  for (const auto& [other, file] : world.files) {
    if (key.starts_with(other + "\\") || other.starts_with(key + "\\")) return true;
  }
  return false;
}

// The lines of a finished listing, each of which ended with CR LF.
std::vector<std::string> ListingLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find("\r\n", pos);
    FUZZ_CHECK(end != std::string::npos);
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

bool IsDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

long long CountOf(const std::string& line, const std::string& lead) {
  FUZZ_CHECK(line.starts_with(lead));
  std::string field = line.substr(lead.size());
  std::size_t digits = field.find_first_not_of(' ');
  FUZZ_CHECK(digits != std::string::npos);
  // Six places, right-aligned; longer counts stand whole.
  FUZZ_CHECK(field.size() == 6 || digits == 0);
  FUZZ_CHECK(IsDigits(field.substr(digits)));
  return std::stoll(field.substr(digits));
}

// The layout every listing has, whatever its modules held.
void CheckLayout(const std::string& bytes, const std::string& project,
                 const std::vector<std::string>& entries) {
  const std::vector<std::string> lines = ListingLines(bytes);
  std::size_t i = 0;
  FUZZ_CHECK(i < lines.size());
  FUZZ_CHECK_TEXT(lines[i++], kHeaderOpen + project + kHeaderClose);
  std::vector<std::pair<const std::string*, std::size_t>> selected;  // line, prefix length
  long long sum = 0;
  for (const std::string& entry : entries) {
    FUZZ_CHECK(i + 3 <= lines.size());
    FUZZ_CHECK_TEXT(lines[i++], std::string("\r"));
    FUZZ_CHECK_TEXT(lines[i++], "[" + entry + "]");
    long long lastNumber = 0;
    for (;; ++i) {
      FUZZ_CHECK(i < lines.size());
      const std::string& line = lines[i];
      const std::string open = entry + "(";
      std::size_t close = line.find("):", open.size());
      if (!line.starts_with(open) || close == std::string::npos ||
          !IsDigits(line.substr(open.size(), close - open.size()))) {
        break;
      }
      const long long number = std::stoll(line.substr(open.size(), close - open.size()));
      FUZZ_CHECK(number >= lastNumber && number >= 1);
      lastNumber = number;
      selected.emplace_back(&line, close + 2);
    }
    const long long count = CountOf(lines[i++], "[total]  ");
    FUZZ_CHECK(count >= lastNumber);
    sum += count;
  }
  FUZZ_CHECK(i + 2 == lines.size());
  FUZZ_CHECK_TEXT(lines[i++], std::string("\r"));
  FUZZ_CHECK(CountOf(lines[i], kProjectTotal) == sum);

  // One width for the whole listing: 20, widened to a prefix's length plus 3
  // whenever a prefix does not fit, in file order.
  std::size_t width = 20;
  for (const auto& [line, prefix] : selected) {
    if (prefix >= width) width = prefix + 3;
  }
  for (const auto& [line, prefix] : selected) {
    FUZZ_CHECK(line->size() >= width);
    FUZZ_CHECK(line->find_first_not_of(' ', prefix) >= width);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> records;
  for (std::size_t pos = 0;;) {
    std::size_t end = input.find(kRecordSeparator, pos);
    records.push_back(input.substr(pos, end == std::string::npos ? end : end - pos));
    if (end == std::string::npos) break;
    pos = end + 1;
  }

  // From one to four threads, so that the modules are read at their turn and
  // read ahead alike, each input the same way every time.
  RunHarness h(WithWorkers(1 + static_cast<int>(size % 4)));
  World world;
  h.fs.RemoveFile(kSettingsFile);
  if (!records[0].empty()) h.fs.AddFile(kSettingsFile, records[0]);
  for (std::size_t r = 1; r < records.size() && r <= 24; ++r) {
    const std::size_t lf = records[r].find('\n');
    std::string name = records[r].substr(0, lf);
    if (!name.empty() && name.back() == '\r') name.pop_back();
    const std::string bytes = lf == std::string::npos ? "" : records[r].substr(lf + 1);
    if (name.empty() || Key(name) == Key(kSettingsFile)) continue;
    if (FileAndDirectoryAtOnce(world, Key(name))) continue;
    if (const auto project = kProjects.find(Key(name)); project != kProjects.end()) {
      name = project->second;
    } else if (Key(name).ends_with(".mak")) {
      continue;
    }
    h.fs.AddFile(name, bytes);
    world.files[Key(name)] = {name, bytes};
  }
  std::vector<std::string> projects;
  std::size_t moduleLines = 0;
  for (const auto& [key, project] : kProjects) {
    if (!world.Bytes(project)) continue;
    projects.push_back(project);
    moduleLines += ModuleLines(*world.Bytes(project)).size();
  }
  // Many module lines over the same few bytes only make the run slow.
  if (moduleLines > kMostModuleLines) return 0;

  const int status = h.Run();
  FUZZ_CHECK(h.fs.OpenHandles() == 0);
  FUZZ_CHECK(h.fs.PendingReplacements() == 0);

  const std::string extension = h.settings.extensions;
  const std::string extraction = h.settings.string;
  std::vector<std::string> listings;
  for (const std::string& project : projects) {
    listings.push_back(project.substr(0, project.rfind('.') + 1) + extension);
  }
  // An EXTENSIONS holding a backslash puts the listing in another directory;
  // where that directory is missing, or the name is a directory, the listing
  // cannot be created and the run ends there with exit status 2, after the
  // listings of the projects before it.
  std::size_t reached = 0;
  while (reached < projects.size() && Creatable(h.fs, listings[reached])) ++reached;
  FUZZ_CHECK(status == (reached == projects.size() ? kExitHandled : kExitFailed));

  std::size_t questions = 0;
  bool knowable = reached == projects.size();
  for (std::size_t p = 0; p < reached; ++p) {
    const std::string& project = projects[p];
    const std::string& listing = listings[p];
    const std::vector<std::string> entries = ModuleLines(*world.Bytes(project));
    const std::optional<std::string> old = world.Bytes(listing);

    // A listing that is a project or one of this project's modules is refused.
    bool clash = false;
    for (const std::string& other : projects) clash = clash || Key(listing) == Key(other);
    for (const std::string& line : Lines(*world.Bytes(project))) {
      if (NamesModule(line) && Key(line) == Key(listing)) clash = true;
    }
    if (old && clash) {
      FUZZ_CHECK_TEXT(h.fs.Contents(listing), *old);
      continue;
    }
    // A later project's listing can be an earlier one's (P.x, P.Q.x and Q.x
    // never are); that case is beyond this model.
    const std::string bytes = h.fs.Contents(listing);
    CheckLayout(bytes, project, entries);

    const std::vector<std::string> oldLines = old ? Lines(*old) : std::vector<std::string>{};
    if (old && (oldLines.empty() || oldLines[0] != kHeaderOpen + project + kHeaderClose)) {
      ++questions;
    }

    // The expected listing, when every module's bytes are known: none of
    // them is another project's listing. A module named like this project's
    // own listing was not there before it (or the project was refused), and
    // stays missing.
    std::vector<ModuleModel> models;
    for (const std::string& entry : entries) {
      const bool own = Key(entry) == Key(listing);
      for (const std::string& l : listings) {
        if (!own && Key(entry) == Key(l)) knowable = false;
      }
      models.push_back(ScanModel(own ? std::nullopt : world.Bytes(entry), extraction));
    }
    if (!knowable) continue;
    long long width = 20, firstWidth = 0, total = 0;
    std::size_t asked = 0;
    for (std::size_t m = 0; m < entries.size(); ++m) {
      for (const Selected& s : models[m].selected) {
        const long long length = static_cast<long long>(Prefix(entries[m], s.number).size());
        if (length >= width) width = length + 3;
        if (firstWidth == 0) firstWidth = width;
      }
      total += models[m].count;
      asked += models[m].asked;
    }
    const std::size_t passes = firstWidth != 0 && firstWidth != width ? 2 : 1;
    questions += asked * passes;
    std::string expected = kHeaderOpen + project + kHeaderClose + "\r\n";
    for (std::size_t m = 0; m < entries.size(); ++m) {
      expected += "\r\r\n[" + entries[m] + "]\r\n";
      for (const Selected& s : models[m].selected) {
        const std::string prefix = Prefix(entries[m], s.number);
        expected += prefix + std::string(width - prefix.size(), ' ') + s.text + "\r\n";
      }
      expected += "[total]  " + Count(models[m].count) + "\r\n";
    }
    expected += "\r\r\n" + kProjectTotal + Count(total) + "\r\n";
    FUZZ_CHECK_TEXT(bytes, expected);
  }
  if (knowable) FUZZ_CHECK(h.ui.questions.size() == questions);
  return 0;
}
