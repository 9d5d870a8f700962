// The run's log on the error stream: the status line (redrawn on a
// terminal, a line per pass on a pipe), the closing line of each listing,
// the questions --yes answered and the notices.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/terminal_text.h"
#include "messages/catalogue.h"
#include "platform/run_log.h"

namespace qorvex {

// How the log shows where the run is.
enum class StatusLine {
  kRedrawn,      // one line, redrawn in place (RedrawsStatusLine)
  kLinePerPass,  // a line for each pass over a project
  kNone,         // windows show it, or the directory runs side by side (-j)
};

struct ConsoleLogOptions {
  // --quiet: no status and no closing line; notices stay, and so does each
  // answer of --yes, one line each, since every question it answers is about
  // something that needs attention (a module missing or saved as binary, a
  // foreign file replaced).
  bool quiet = false;
  StatusLine status = StatusLine::kLinePerPass;
  bool closingLines = true;  // each listing's closing line (none beside the windows)
  // The terminal's width in columns, asked at each redraw, so that a window
  // made narrower meanwhile is met; none: the status line is never cut.
  std::function<int()> columns = nullptr;
};

// The width a redrawn status line is cut to: `terminalColumns` when the
// terminal tells it (above 0), else COLUMNS (`columnsVariable` as getenv
// gives it) when that is a whole number above 0, else 80.
int StatusColumns(int terminalColumns, const char* columnsVariable);

// Whether the error stream can redraw a status line in place: it is a
// terminal and TERM (as getenv gives it) names one that is not "dumb". As
// ninja's line printer decides, since a dumb terminal, like one of unknown
// kind, would show the erase sequence as text; each status then gets a line.
bool RedrawsStatusLine(bool errorIsTerminal, const char* term);

class ConsoleLog : public RunLog {
 public:
  // What the log says of its own (the answer of --yes) is `catalogue`'s.
  ConsoleLog(std::ostream& err, TerminalText text, const Catalogue& catalogue,
             ConsoleLogOptions options);
  ~ConsoleLog() override;

  void NoteDirectory(const std::string& directory) override;
  bool ShowsModuleCount() const override;
  void NoteProject(const std::string& projectFile, std::optional<int> modules) override;
  void NoteModule(const std::string& moduleEntry, int modulesDone) override;
  void SetProgressText(const std::string& text) override;
  void NoteListingWritten(const std::string& text) override;
  void NoteAnswered(const std::vector<std::string>& lines) override;
  void NoteNotice(const std::vector<std::string>& lines) override;

  // Ends a status line being redrawn, so that what the console prints next
  // (a question, the settings form) starts on a line of its own.
  void EndStatus();

 private:
  void DrawStatus();
  // The directory and the project, as far as they are known, in CP932.
  std::string Where() const;

  std::ostream& err_;
  TerminalText text_;
  const Catalogue& catalogue_;
  ConsoleLogOptions options_;
  std::string directory_;  // empty when the run has one directory
  std::string project_;
  std::string progress_;
  std::string module_;
  int modulesDone_ = 0;
  std::optional<int> modules_;  // how many the project names, when told
  bool statusShown_ = false;
};

}  // namespace qorvex
