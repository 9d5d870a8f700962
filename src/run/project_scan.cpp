#include "run/project_scan.h"

#include "channels/file_failure.h"
#include "channels/line_reader.h"
#include "channels/program_end.h"
#include "channels/read_result.h"
#include "platform/file_system.h"
#include "platform/user_interface.h"
#include "run/project_kinds.h"
#include "settings/settings.h"

namespace qorvex {
namespace {

// Code modules that VB saved in binary form begin with 252, forms with 255;
// 252 is also the highest lead byte of CP932, but no text line begins with a
// lone lead byte, so the boundary counts as binary.
constexpr unsigned char kLowestBinaryFirstByte = 252;

}  // namespace

void EndOnUnreadableProject(FileSystem& fs, const std::string& project) {
  // The reader gives the failure in band; a second opening says why.
  std::unique_ptr<InputFile> file;
  FileStatus opened = fs.OpenForReading(project, &file);
  if (opened.ok()) {
    file->Close();
    throw ProgramEnd{kExitFailed, {Message(MessageId::kOpenedOnlyLater, {project})}};
  }
  EndOnFailure(FileAction::kRead, project, opened);
  throw ProgramEnd{kExitFailed, {}};  // not reached: the status is a failure
}

void ForEachModuleNamed(LineReader& reader, FileSystem& fs, const std::string& project,
                        const std::function<void(const std::string& module)>& each) {
  reader.Release(project);
  ReadResult read = reader.NextLine(project);
  for (; read.isLine(); read = reader.NextLine(project)) {
    if (const std::optional<std::string> module = ModuleNamedBy(project, read.line()))
      each(*module);
  }
  if (read.isError()) EndOnUnreadableProject(fs, project);
  reader.Release(project);
}

int ProjectScanner::ScanProject(const std::string& projectName) {
  int modules = 0;
  for (;;) {
    const ReadResult read = reader_.NextLine(state_.projectFile);
    if (read.isEnd()) return modules;
    if (read.isError()) EndOnUnreadableProject(platform_.fs, state_.projectFile);
    // Copied: it names the module whose reads follow.
    if (std::optional<std::string> module = ModuleNamedBy(state_.projectFile, read.line())) {
      receiver_.Module(*module, [&](SelectedLineSink& sink) {
        return ScanModuleLines(*module, projectName, sink);
      });
      ++modules;
    }
  }
}

long long ProjectScanner::ScanModuleLines(const std::string& moduleEntry,
                                          const std::string& projectName, SelectedLineSink& sink) {
  // From its first line, even if an earlier pass or project left it open.
  reader_.Release(moduleEntry);
  // A module named like the listing is never the listing being written: that
  // is a new file under another name until it is complete.
  const ReadResult first = reader_.Peek(moduleEntry);
  if (first.isError()) {
    receiver_.Unreadable(ModuleTrouble::kMissing, projectName, moduleEntry);
    return 0;
  }
  if (first.isEnd()) return 0;
  // The first byte is that of the first line, which is then not empty.
  if (static_cast<unsigned char>(first.line()[0]) >= kLowestBinaryFirstByte) {
    receiver_.Unreadable(ModuleTrouble::kBinary, projectName, moduleEntry);
    // Left open, each skipped binary module would hold a slot of the reader's
    // table until the table is full and later modules could not be opened.
    reader_.Release(moduleEntry);
    return 0;
  }
  LineSelection selection{start_, std::nullopt};
  if (settings_.string != "0") selection.contained = settings_.string;
  long long lines = 0;
  // Open since Peek, so the scan reads it to its end.
  reader_.ScanLines(moduleEntry, selection, sink, &lines);
  return lines;
}

}  // namespace qorvex
