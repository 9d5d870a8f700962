// The user interface as Win32 windows: the settings dialog Form1, the
// progress window Form3 and message boxes.
#pragma once

#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "console/console_ui.h"
#include "platform/user_interface.h"

namespace qorvex {

class Form3;

// Whether this process can open windows: under Wine without a display it
// cannot, and the console stands in.
bool WindowsCanOpen();

class Win32UserInterface : public UserInterface {
 public:
  // With `answerYes` every question is answered OK without a box, and the
  // question and its answer are written on `err` through `text` (unless
  // `quiet`); notices go there too.
  Win32UserInterface(bool answerYes, bool quiet, TerminalText text, std::ostream& err = std::cerr);
  ~Win32UserInterface() override;

  // MessageBoxW of type 49 (OK and Cancel, the exclamation icon, OK the
  // default) under the program's title, owned by the progress window when
  // it is there; Escape or closing the box is Cancel. The buttons are
  // labelled in the system's language. A control character inside a line
  // (a CR in a name) shows as '?', since the box would break the line there.
  Answer Ask(const std::vector<std::string>& lines) override;
  void ShowSettingsDialog(SettingsDialog& dialog) override;
  void ShowProgressWindow(const std::string& text) override;
  void SetProgressText(const std::string& text) override;
  void HandlePendingEvents() override;
  // The progress window's title shows the directory.
  void NoteDirectory(const std::string& directory) override;
  void NoteProject(const std::string&) override {}
  void NoteModule(const std::string&, int) override {}
  void NoteListingWritten(const std::string&) override {}
  // A box with OK only.
  void Report(const std::string& text) override;

  // Null until ShowProgressWindow.
  Form3* progressWindow() const { return form3_.get(); }

 private:
  bool answerYes_;
  bool quiet_;
  TerminalText text_;
  std::ostream& err_;
  std::unique_ptr<Form3> form3_;
};

}  // namespace qorvex
