#include "run/project_scan.h"

#include <algorithm>
#include <chrono>
#include <span>

#include "channels/file_failure.h"
#include "channels/line_reader.h"
#include "channels/program_end.h"
#include "channels/read_result.h"
#include "platform/file_system.h"
#include "platform/user_interface.h"
#include "run/modules_ahead.h"
#include "run/project_kinds.h"
#include "settings/settings.h"

namespace qorvex {
namespace {

// The main thread stops reading alone once it has read this many lines (or
// RunOptions::aloneFor has passed): a project with more modules after them
// is large enough for the workers to pay for their start, while a small
// one is read before they would have started.
constexpr long long kLinesAlone = 20000;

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
  if (options_.threads > 1 && ScanProjectAhead(projectName, &modules)) return modules;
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
  long long lines = 0;
  // Open since Peek, so the scan reads it to its end.
  reader_.ScanLines(moduleEntry, Selection(), sink, &lines);
  return lines;
}

LineSelection ProjectScanner::Selection() const {
  LineSelection selection{start_, std::nullopt};
  if (settings_.string != "0") selection.contained = settings_.string;
  return selection;
}

bool ProjectScanner::ScanProjectAhead(const std::string& projectName, int* modules) {
  // The module list comes first, so the workers know what to read; a failure
  // to read the project still ends the run only after the modules before it.
  std::vector<std::string> entries;
  const bool unreadable = !ReadModuleList(&entries);
  // A project that names itself as a module is read again from its start by
  // the module's scan, as one thread reads it; only that path keeps it so.
  if (std::find(entries.begin(), entries.end(), state_.projectFile) != entries.end()) {
    reader_.Release(state_.projectFile);
    return false;
  }
  std::size_t next = 0;
  if (options_.aloneFor.count() > 0) {
    const auto start = std::chrono::steady_clock::now();
    long long lines = 0;
    while (next < entries.size() && lines < kLinesAlone &&
           std::chrono::steady_clock::now() - start < options_.aloneFor) {
      lines += ScanAtTurn(entries[next++], projectName);
    }
  }
  // One module left is read at its turn: a worker would only make the main
  // thread wait for it.
  if (entries.size() - next >= 2) {
    const bool listing = receiver_.TakesListingLines();
    const std::span<const std::string> rest(entries.data() + next, entries.size() - next);
    ModulesAhead ahead(platform_.fs, rest, Selection(), listing, options_.threads,
                       options_.heldBudget, options_.heldMeter);
    ahead.SeeWidth(state_.prefixWidth);
    if (ahead.started()) {
      for (std::size_t k = 0; k < rest.size(); ++k, ++next) {
        TakeReadAhead(entries[next], projectName, listing, ahead.Await(k));
        ahead.Done(k);
        ahead.SeeWidth(state_.prefixWidth);
      }
    }
  }
  while (next < entries.size()) ScanAtTurn(entries[next++], projectName);
  if (unreadable) EndOnUnreadableProject(platform_.fs, state_.projectFile);
  *modules = static_cast<int>(entries.size());
  return true;
}

bool ProjectScanner::ReadModuleList(std::vector<std::string>* entries) {
  for (;;) {
    const ReadResult read = reader_.NextLine(state_.projectFile);
    if (read.isEnd()) return true;
    if (read.isError()) return false;
    if (std::optional<std::string> module = ModuleNamedBy(state_.projectFile, read.line())) {
      entries->push_back(std::move(*module));
    }
  }
}

long long ProjectScanner::ScanAtTurn(const std::string& entry, const std::string& projectName) {
  long long lines = 0;
  receiver_.Module(entry, [&](SelectedLineSink& sink) {
    lines = ScanModuleLines(entry, projectName, sink);
    return lines;
  });
  return lines;
}

void ProjectScanner::TakeReadAhead(const std::string& entry, const std::string& projectName,
                                   bool listing, ModuleRead& read) {
  if (read.found == ModuleRead::Found::kTooLarge) {
    ScanAtTurn(entry, projectName);
    return;
  }
  if (listing && read.found == ModuleRead::Found::kLines) {
    return receiver_.ListedModule(entry, read.listed, read.lines);
  }
  receiver_.Module(entry, [&](SelectedLineSink& sink) -> long long {
    if (read.found == ModuleRead::Found::kMissing) {
      receiver_.Unreadable(ModuleTrouble::kMissing, projectName, entry);
    } else if (read.found == ModuleRead::Found::kBinary) {
      receiver_.Unreadable(ModuleTrouble::kBinary, projectName, entry);
    } else {
      read.selected.Replay(sink);
    }
    if (read.failure) std::rethrow_exception(read.failure);
    return read.lines;
  });
}

}  // namespace qorvex
