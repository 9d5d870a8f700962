#include "run/project_scan.h"

#include "channels/line_reader.h"
#include "channels/line_writer.h"
#include "channels/program_end.h"
#include "channels/read_result.h"
#include "platform/file_system.h"
#include "platform/match_output.h"
#include "platform/user_interface.h"
#include "run/listing_layout.h"
#include "run/project_kinds.h"
#include "run/texts.h"
#include "settings/settings.h"
#include "text/cp932_bytes.h"

namespace qorvex {
namespace {

// Of a selected line, at most this much waits to be written in one piece.
constexpr std::size_t kMostHeld = 64 * 1024;

// Code modules that VB saved in binary form begin with 252, forms with 255;
// 252 is also the highest lead byte of CP932, but no text line begins with a
// lone lead byte, so the boundary counts as binary.
constexpr unsigned char kLowestBinaryFirstByte = 252;

// The selected lines of one module for --format=grep. A line selected by
// both rules comes once: an editor's list of places needs each place once.
class MatchSink : public SelectedLineSink {
 public:
  MatchSink(MatchOutput& out, std::string path) : out_(out), path_(std::move(path)) {}
  void BeginLine(long long lineNumber) override {
    again_ = lineNumber == last_;
    last_ = lineNumber;
    if (!again_) out_.BeginMatch(path_, lineNumber);
  }
  void LinePart(std::string_view bytes) override {
    if (!again_) out_.MatchPart(bytes);
  }
  void EndLine() override {
    if (!again_) out_.EndMatch();
  }

 private:
  MatchOutput& out_;
  std::string path_;
  long long last_ = 0;
  bool again_ = false;
};

}  // namespace

int ProjectScanner::ScanProject() {
  modulesDone_ = 0;
  for (;;) {
    // Lines are read without a holder, so a file line reading "[/*reset]" can
    // never go back to the reader as a command.
    const ReadResult read = reader_.NextLine(state_.projectFile);
    if (read.isEnd()) return modulesDone_;
    if (read.isError()) {
      // A project file that cannot be opened would give this answer forever.
      platform_.ui.Report(texts::kProjectFileOpen + state_.projectFile + ")" +
                          texts::kCannotOpenProject);
      return modulesDone_;
    }
    // Copied: it names the module whose reads follow.
    if (std::optional<std::string> module = ModuleNamedBy(state_.projectFile, read.line())) {
      ScanModule(*module);
    }
  }
}

void ProjectScanner::ScanModule(const std::string& moduleEntry) {
  if (grep_ != nullptr) {
    ScanModuleLines(moduleEntry);
    ++modulesDone_;
    return;
  }
  platform_.ui.NoteModule(moduleEntry, modulesDone_);
  writer_.WriteLineTo(state_.listingFile, std::string(1, kCr));
  writer_.WriteLineTo(state_.listingFile, "[" + moduleEntry + "]");
  const long long lines = ScanModuleLines(moduleEntry);
  state_.totalLines += lines;
  writer_.WriteLineTo(state_.listingFile, ModuleTotalLine(lines));
  ++modulesDone_;
}

long long ProjectScanner::ScanModuleLines(const std::string& moduleEntry) {
  // From its first line, even if an earlier pass or project left it open.
  reader_.Release(moduleEntry);
  // A module named like the listing is never the listing being written: that
  // is a new file under another name until it is complete.
  const ReadResult first = reader_.Peek(moduleEntry);
  // A report names the project by its path, as the matches name modules.
  const std::string project =
      grep_ == nullptr ? state_.projectFile
                       : platform_.fs.ShownName(platform_.fs.ActualPath(state_.projectFile));
  if (first.isError()) {
    Skip({texts::kProjectFileOpen + project + texts::kCloseOf,
          texts::kModuleOpen + moduleEntry + texts::kIsMissing, "", texts::kSkipQuestion});
    return 0;
  }
  if (first.isEnd()) return 0;
  // The first byte is that of the first line, which is then not empty.
  if (static_cast<unsigned char>(first.line()[0]) >= kLowestBinaryFirstByte) {
    Skip({texts::kSavedBinary, "(" + project + texts::kCloseOf,
          texts::kModuleOpen + moduleEntry + ")", "", texts::kSkipQuestion});
    // Left open, each skipped binary module would hold a slot of the reader's
    // table until the table is full and later modules could not be opened.
    reader_.Release(moduleEntry);
    return 0;
  }
  LineSelection selection{start_, std::nullopt};
  if (settings_.string != "0") selection.contained = settings_.string;
  long long lines = 0;
  // Open since Peek, so the scan reads it to its end.
  if (grep_ != nullptr) {
    MatchSink matches(*grep_, platform_.fs.ShownName(platform_.fs.ActualPath(moduleEntry)));
    reader_.ScanLines(moduleEntry, selection, matches, &lines);
    return lines;
  }
  moduleEntry_ = &moduleEntry;
  reader_.ScanLines(moduleEntry, selection, *this, &lines);
  moduleEntry_ = nullptr;
  return lines;
}

void ProjectScanner::Skip(const std::vector<std::string>& lines) {
  if (grep_ != nullptr) {
    // The question's own lines, without the question, as one notice.
    std::string notice;
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) notice += lines[i];
    platform_.ui.Report(notice);
    return;
  }
  if (platform_.ui.Ask(lines) != Answer::kOk) {
    throw ProgramEnd{kExitCancelled, {}};
  }
}

void ProjectScanner::BeginLine(long long lineNumber) {
  line_.clear();
  AppendPrefix(&line_, *moduleEntry_, lineNumber);
  const long long length = static_cast<long long>(line_.size());
  // A prefix as wide as the column widens it too, so that every module line
  // stands at least one blank away from its colon.
  if (length >= state_.prefixWidth) state_.prefixWidth = length + 3;
  if (state_.firstWidth == 0) state_.firstWidth = state_.prefixWidth;
  line_.append(static_cast<std::size_t>(state_.prefixWidth - length), ' ');
}

void ProjectScanner::LinePart(std::string_view bytes) {
  // A long line goes on to the listing in pieces, never held whole.
  if (line_.size() + bytes.size() > kMostHeld) {
    writer_.WritePartTo(state_.listingFile, line_);
    line_.clear();
  }
  if (bytes.size() > kMostHeld) {
    writer_.WritePartTo(state_.listingFile, bytes);
  } else {
    line_.append(bytes);
  }
}

void ProjectScanner::EndLine() { writer_.EndLineTo(state_.listingFile, line_); }

}  // namespace qorvex
