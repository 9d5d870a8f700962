// The user interface on a terminal or a pipe: questions and notices on the
// error stream, answers read line by line from the input stream.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "console/terminal_text.h"
#include "platform/user_interface.h"

namespace qorvex {

struct ConsoleOptions {
  bool answerYes = false;   // --yes: every question answered OK, and said so
  bool quiet = false;       // --quiet: no status line, closing line nor --yes answer
  bool isTerminal = false;  // the error stream redraws one status line (RedrawsStatusLine)
};

// Whether the error stream can redraw a status line in place: it is a
// terminal and TERM (as getenv gives it) names one that is not "dumb". As
// ninja's line printer decides, since a dumb terminal, like one of unknown
// kind, would show the erase sequence as text; each status then gets a line.
bool RedrawsStatusLine(bool errorIsTerminal, const char* term);

class ConsoleUserInterface : public UserInterface {
 public:
  ConsoleUserInterface(std::istream& in, std::ostream& err, TerminalText text,
                       ConsoleOptions options);
  ~ConsoleUserInterface() override;

  Answer Ask(const std::vector<std::string>& lines) override;
  void ShowSettingsDialog(SettingsDialog& dialog) override;
  void ShowProgressWindow(const std::string&) override {}
  void SetProgressText(const std::string& text) override;
  void HandlePendingEvents() override {}
  void NoteDirectory(const std::string& directory) override;
  void NoteProject(const std::string& projectFile) override;
  void NoteModule(const std::string& moduleEntry, int modulesDone) override;
  void NoteListingWritten(const std::string& text) override;
  void Report(const std::string& text) override;

 private:
  void DrawStatus();
  // The directory and the project, as far as they are known.
  std::string Where() const;
  void EndStatus();

  std::istream& in_;
  std::ostream& err_;
  TerminalText text_;
  ConsoleOptions options_;
  std::string directory_;  // empty when the run has one directory
  std::string project_;
  std::string progress_;
  std::string module_;
  int modulesDone_ = 0;
  bool statusShown_ = false;
};

}  // namespace qorvex
