// The user interface on a terminal or a pipe: questions and notices on the
// error stream, answers read line by line from the input stream.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/user_interface.h"

namespace qorvex {

// Converts texts for the terminal, one line at a time. A control character
// (C0 or DEL, as an ESC or a CR in a name) is never sent as it is, for the
// terminal would act on it: it is shown in caret notation (^[, ^M, ^?). A
// character that the terminal's encoding cannot show becomes "?".
class TerminalText {
 public:
  // `codeset` as nl_langinfo(CODESET) names it; ASCII is taken as UTF-8,
  // since a plain C locale would otherwise show no Japanese at all.
  explicit TerminalText(std::string codeset);
  // A line of the core, in CP932; names with no CP932 form as ShownText
  // shows them.
  std::string operator()(const std::string& cp932) const;
  // A question or notice: "QORVEX: " and each line with its line end.
  std::string Message(const std::vector<std::string>& lines) const;
  // A text from the system (an argument, a loader's reason), in UTF-8;
  // shown as a name of the core would be.
  std::string FromSystem(const std::string& utf8) const;
  // The console's own texts are written in UTF-8.
  std::string FromUtf8(const std::string& utf8) const;
  // A line typed on the terminal, in CP932; false when it holds a character
  // that CP932 cannot write.
  bool ToCp932(const std::string& typed, std::string* cp932) const;

 private:
  std::string Converted(const std::string& cp932) const;

  std::string codeset_;
};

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
