/*
 * Finds the project files by wildcard and tells which module file a line of one names. The
 * project's extension picks the rule: a .vbp line is split at '=' and, for some keys, ';', while
 * any other project's line is taken whole when it ends in .frm or .bas. Nothing is kept between
 * calls, so each line is judged alone.
 */
#include "run/project_kinds.h"

#include "platform/file_system.h"
#include "run/run_options.h"
#include "text/cp932_bytes.h"

namespace qorvex {
namespace {

// Whether the first occurrence of `ending` in `line` is where the line ends.
bool FirstOccurrenceEnds(const std::string& line, std::size_t at, const std::string& ending) {
  // Without the npos test, npos + 4 would wrap to 3 and a three-byte line would pass.
  return at != std::string::npos && at + ending.size() == line.size();
}

// A .mak line names a form (".frm") or code (".bas") module.
bool NamesModule(std::string_view projectLine) {
  const std::string line = LowerAscii(projectLine);
  const std::size_t frm = line.find(".frm");
  // A .frm anywhere settles it: "a.frm.bas" has it at 1, and 1 + 4 is not 9, so the line names no
  // module.
  if (frm != std::string::npos) return FirstOccurrenceEnds(line, frm, ".frm");
  return FirstOccurrenceEnds(line, line.find(".bas"), ".bas");
}

bool IsVbp(std::string_view projectFile) {
  const std::size_t dot = projectFile.rfind('.');
  return dot != std::string_view::npos && LowerAscii(projectFile.substr(dot)) == ".vbp";
}

// '=' and ';' are below 0x40, so neither is ever the second byte of a
// double-byte character.
std::optional<std::string> VbpModule(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  // The key is not trimmed, so "Form =A.frm" names none.
  const std::string key = LowerAscii(line.substr(0, equals));
  std::string_view file = line.substr(equals + 1);
  if (key == "module" || key == "class") {
    const std::size_t semicolon = file.find(';');
    if (semicolon == std::string_view::npos) return std::nullopt;
    file.remove_prefix(semicolon + 1);
    while (!file.empty() && IsBlank(file.front())) file.remove_prefix(1);
  } else if (key != "form" && key != "usercontrol" && key != "propertypage" &&
             key != "userdocument" && key != "designer") {
    return std::nullopt;
  }
  // Met by "Form=" and by "Module=A; " once its blanks are dropped.
  if (file.empty()) return std::nullopt;
  return std::string(file);
}

}  // namespace

FileStatus ProjectFiles(FileSystem& fs, const RunOptions& options,
                        std::vector<std::string>* projects) {
  projects->clear();
  std::vector<std::string> mak;
  FileStatus listed = fs.MatchingFiles("*.mak", &mak);
  std::vector<std::string> vbp;
  if (listed.ok() && options.vbp) listed = fs.MatchingFiles("*.vbp", &vbp);
  // Both searches fill local lists, so a failure of the second still leaves projects empty.
  if (!listed.ok()) return listed;
  *projects = std::move(mak);
  projects->insert(projects->end(), vbp.begin(), vbp.end());
  return {};
}

std::string ProjectPatterns(const RunOptions& options) {
  return options.vbp ? "*.mak, *.vbp" : "*.mak";
}

std::optional<std::string> ModuleNamedBy(std::string_view projectFile, std::string_view line) {
  if (IsVbp(projectFile)) return VbpModule(line);
  if (NamesModule(line)) return std::string(line);
  return std::nullopt;
}

}  // namespace qorvex
