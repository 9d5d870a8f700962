#include "console/console_log.h"

#include <string_view>

#include "console/console_message.h"
#include "console/lost_stream.h"
#include "text/dos_names.h"

namespace qorvex {

bool RedrawsStatusLine(bool errorIsTerminal, const char* term) {
  return errorIsTerminal && term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

ConsoleLog::ConsoleLog(std::ostream& err, TerminalText text, const Catalogue& catalogue,
                       ConsoleLogOptions options)
    : err_(err), text_(std::move(text)), catalogue_(catalogue), options_(options) {}

ConsoleLog::~ConsoleLog() { EndStatus(); }

void ConsoleLog::NoteDirectory(const std::string& directory) {
  directory_ = directory;
  project_.clear();
  module_.clear();
  modulesDone_ = 0;
}

void ConsoleLog::NoteProject(const std::string& projectFile) {
  project_ = projectFile;
  module_.clear();
  modulesDone_ = 0;
}

void ConsoleLog::SetProgressText(const std::string& text) {
  progress_ = text;
  if (options_.quiet || options_.status == StatusLine::kNone) return;
  if (options_.status == StatusLine::kRedrawn) {
    DrawStatus();
  } else {
    err_ << text_(progress_) << " " << Where() << "\n";
    EndIfLost(err_);
  }
}

void ConsoleLog::NoteModule(const std::string& moduleEntry, int modulesDone) {
  module_ = moduleEntry;
  modulesDone_ = modulesDone;
  if (options_.status == StatusLine::kRedrawn && !options_.quiet) DrawStatus();
}

void ConsoleLog::NoteListingWritten(const std::string& text) {
  if (options_.quiet || !options_.closingLines) return;
  EndStatus();
  err_ << text_(text) << "\n";
  EndIfLost(err_);
}

void ConsoleLog::NoteAnswered(const std::vector<std::string>& lines) {
  // Not asked, so --quiet may drop it.
  if (options_.quiet) return;
  EndStatus();
  err_ << ConsoleMessage(text_, catalogue_, lines)
       << text_(catalogue_.Text(MessageId::kAnsweredYes)) << "\n";
  EndIfLost(err_);
}

void ConsoleLog::NoteNotice(const std::vector<std::string>& lines) {
  EndStatus();
  err_ << ConsoleMessage(text_, catalogue_, lines);
  EndIfLost(err_);
}

void ConsoleLog::DrawStatus() {
  err_ << "\r\x1b[K" << text_(progress_) << " " << Where();
  if (!module_.empty()) err_ << "  [" << modulesDone_ << "] " << text_(module_);
  err_ << std::flush;
  statusShown_ = true;
  EndIfLost(err_);
}

std::string ConsoleLog::Where() const {
  if (directory_.empty()) return text_(project_);
  return project_.empty() ? text_(directory_) : text_(JoinPath(directory_, project_));
}

void ConsoleLog::EndStatus() {
  if (!statusShown_) return;
  err_ << "\n";
  statusShown_ = false;
}

}  // namespace qorvex
