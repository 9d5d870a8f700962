// The settings dialog on a terminal or a pipe: a short form on the error
// stream, driven by lines of the input stream, so that it works by hand and
// from a script.
//
// The form lists the four boxes with their labels and texts. An empty line is
// the button "設定完" and closes the form; 1 to 4 enter that box. In a box its
// list is shown numbered: a line of digits from 1 to the number of entries
// selects that entry, an empty line keeps the box's text, and any other line
// is typed into the box ("=" first makes the rest typed text even when it is
// a number: "=1" types 1). Leaving a box stores it as a loss of focus does.
// The end of the input is the window's close command: a box that is open
// stores its text, then the form closes.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "console/console_ui.h"
#include "settings/settings_dialog.h"

namespace qorvex {

class ConsoleSettingsForm {
 public:
  ConsoleSettingsForm(std::istream& in, std::ostream& out, const TerminalText& text,
                      SettingsDialog& dialog);

  // Returns when the form has been closed.
  void Run();

 private:
  enum class Left { kBox, kInputEnded };

  void ShowForm();
  Left EditBox(int box);
  bool ReadLine(std::string* line);
  // The catalogue's text as the terminal shows it.
  std::string Text(MessageId id) const;
  // A box's text as shown: in brackets, so that its blanks can be seen.
  std::string Shown(const std::string& cp932) const;

  std::istream& in_;
  std::ostream& out_;
  const TerminalText& text_;
  SettingsDialog& dialog_;
  std::vector<BoxContents> boxes_;
};

}  // namespace qorvex
