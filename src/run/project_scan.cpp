#include "run/project_scan.h"

#include "channels/line_reader.h"
#include "channels/line_writer.h"
#include "channels/program_end.h"
#include "channels/read_result.h"
#include "platform/file_system.h"
#include "platform/user_interface.h"
#include "run/listing_layout.h"
#include "run/texts.h"
#include "settings/settings.h"
#include "text/cp932_bytes.h"

namespace qorvex {
namespace {

// Code modules that VB saved in binary form begin with 252, forms with 255;
// 252 is also the highest lead byte of CP932, but no text line begins with a
// lone lead byte, so the boundary counts as binary.
constexpr unsigned char kLowestBinaryFirstByte = 252;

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
    if (NamesModule(read.line())) ScanModule(std::string(read.line()));
  }
}

void ProjectScanner::ScanModule(const std::string& moduleEntry) {
  platform_.ui.NoteModule(moduleEntry, modulesDone_);
  writer_.WriteLineTo(state_.listingFile, std::string(1, kCr));
  writer_.WriteLineTo(state_.listingFile, "[" + moduleEntry + "]");
  reader_.Release(moduleEntry);

  // A module named like the listing was not there before this pass created
  // the listing (one that was is refused before the scan). Read, it would
  // give the lines being written, and with each selected the listing would
  // grow for ever; it is the missing module it was.
  const bool isListing = platform_.fs.SameFile(moduleEntry, state_.listingFile);
  const bool extracting = settings_.string != "0";
  long long lineNumber = 0;
  for (;;) {
    ++lineNumber;
    ++state_.totalLines;
    const ReadResult read =
        isListing ? ReadResult::Error(kErrFileNotFound) : reader_.NextLine(moduleEntry);
    // Only the first line can be binary; the end and a failure to open are
    // results of their own, never lines.
    if (lineNumber == 1 || !read.isLine()) {
      if (read.isEnd() || !ModuleReadable(moduleEntry, read, lineNumber)) break;
    }
    const std::string_view line = read.line();
    if (line.starts_with("Sub ")) WriteSelected(moduleEntry, lineNumber, line);
    // As in Basic's InStr, an empty line holds nothing, not even the empty text.
    if (extracting && !line.empty() && line.find(settings_.string) != std::string_view::npos) {
      WriteSelected(moduleEntry, lineNumber, line);
    }
  }
  // The read that ended the loop was not a line of the module.
  --lineNumber;
  --state_.totalLines;
  writer_.WriteLineTo(state_.listingFile, ModuleTotalLine(lineNumber));
  ++modulesDone_;
}

bool ProjectScanner::ModuleReadable(const std::string& moduleEntry, const ReadResult& read,
                                    long long lineNumber) {
  const std::string_view line = read.line();
  if (read.isError()) {
    AskToSkip({texts::kProjectFileOpen + state_.projectFile + texts::kCloseOf,
               texts::kModuleOpen + moduleEntry + texts::kIsMissing, "", texts::kSkipQuestion});
  } else if (lineNumber == 1 && !line.empty() &&
             static_cast<unsigned char>(line[0]) >= kLowestBinaryFirstByte) {
    AskToSkip({texts::kSavedBinary, "(" + state_.projectFile + texts::kCloseOf,
               texts::kModuleOpen + moduleEntry + ")", "", texts::kSkipQuestion});
    // Left open, each skipped binary module would hold a slot of the reader's
    // table until the table is full and later modules could not be opened.
    reader_.Release(moduleEntry);
  } else {
    return true;
  }
  return false;
}

void ProjectScanner::AskToSkip(const std::vector<std::string>& lines) {
  if (platform_.ui.Ask(lines) != Answer::kOk) {
    throw ProgramEnd{kExitCancelled, {}};
  }
}

void ProjectScanner::WriteSelected(const std::string& moduleEntry, long long lineNumber,
                                   std::string_view line) {
  const std::string prefix = Prefix(moduleEntry, lineNumber);
  const long long length = static_cast<long long>(prefix.size());
  // A prefix as wide as the column widens it too, so that every module line
  // stands at least one blank away from its colon.
  if (length >= state_.prefixWidth) state_.prefixWidth = length + 3;
  if (state_.firstWidth == 0) state_.firstWidth = state_.prefixWidth;
  std::string out = prefix;
  out.append(static_cast<std::size_t>(state_.prefixWidth - length), ' ');
  out.append(line);
  writer_.WriteLineTo(state_.listingFile, out);
}

}  // namespace qorvex
