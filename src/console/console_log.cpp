#include "console/console_log.h"

#include <charconv>
#include <string_view>

#include "console/console_message.h"
#include "console/lost_stream.h"
#include "text/dos_names.h"

namespace qorvex {

int StatusColumns(int terminalColumns, const char* columnsVariable) {
  if (terminalColumns > 0) return terminalColumns;
  if (columnsVariable != nullptr) {
    int columns = 0;
    const std::string_view text(columnsVariable);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), columns);
    if (ec == std::errc() && end == text.data() + text.size() && columns > 0) return columns;
  }
  // What a terminal that tells nothing most likely is.
  return 80;
}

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

bool ConsoleLog::ShowsModuleCount() const {
  return options_.status == StatusLine::kRedrawn && !options_.quiet;
}

void ConsoleLog::NoteProject(const std::string& projectFile, std::optional<int> modules) {
  project_ = projectFile;
  module_.clear();
  modulesDone_ = 0;
  modules_ = modules;
}

void ConsoleLog::SetProgressText(const std::string& text) {
  progress_ = text;
  if (options_.quiet || options_.status == StatusLine::kNone) return;
  if (options_.status == StatusLine::kRedrawn) {
    DrawStatus();
  } else {
    err_ << text_(progress_ + " " + Where()) << "\n";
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
  EndStatus();
  const std::string answered = catalogue_.Text(MessageId::kAnsweredYes);
  if (options_.quiet) {
    // A line a question, for a log that is read line by line (grep, a
    // cron job's mail).
    std::string line;
    for (const std::string& part : lines) {
      if (!part.empty()) line += part + " ";
    }
    err_ << ConsoleMessage(text_, catalogue_, {line + answered});
  } else {
    err_ << ConsoleMessage(text_, catalogue_, lines) << text_(answered) << "\n";
  }
  EndIfLost(err_);
}

void ConsoleLog::NoteNotice(const std::vector<std::string>& lines) {
  EndStatus();
  err_ << ConsoleMessage(text_, catalogue_, lines);
  EndIfLost(err_);
}

void ConsoleLog::DrawStatus() {
  std::string status = progress_ + " " + Where();
  if (!module_.empty()) {
    status += "  [" + std::to_string(modulesDone_ + 1);
    if (modules_) status += "/" + std::to_string(*modules_);
    status += "] " + module_;
  }
  // A line longer than the terminal wraps, and the return that redraws it
  // goes back only to the start of its last row: every redraw would leave
  // a row behind. The last column stays free too, since some terminals (the
  // Windows console) wrap as soon as it is written.
  if (options_.columns) status = text_.Cut(status, options_.columns() - 1);
  err_ << "\r\x1b[K" << text_(status) << std::flush;
  statusShown_ = true;
  EndIfLost(err_);
}

std::string ConsoleLog::Where() const {
  if (directory_.empty()) return project_;
  return project_.empty() ? directory_ : JoinPath(directory_, project_);
}

void ConsoleLog::EndStatus() {
  if (!statusShown_) return;
  err_ << "\n";
  statusShown_ = false;
}

}  // namespace qorvex
