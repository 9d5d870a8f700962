// The user interface as Qt windows: the settings dialog Form1, the progress
// window Form3 and message boxes.
#pragma once

#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include "console/console_ui.h"
#include "platform/user_interface.h"

class QApplication;

namespace qorvex {

class Form3;

class QtUserInterface : public UserInterface {
 public:
  // Starts Qt's application object unless one is running already. With
  // `answerYes` every question is answered OK without a box, and the
  // question and its answer are written on `err` through `text` unless
  // `quiet`.
  QtUserInterface(int& argc, char** argv, bool answerYes, bool quiet, TerminalText text,
                  std::ostream& err = std::cerr);
  ~QtUserInterface() override;

  // OK and Cancel with the exclamation icon, OK the default, under the
  // program's title; Escape or closing the box is Cancel.
  Answer Ask(const std::vector<std::string>& lines) override;
  void ShowSettingsDialog(SettingsDialog& dialog) override;
  // Returns once the window is on the screen (or after a second at most).
  void ShowProgressWindow(const std::string& text) override;
  void SetProgressText(const std::string& text) override;
  void HandlePendingEvents() override;
  // The progress window's title shows the directory.
  void NoteDirectory(const std::string& directory) override;
  void NoteProject(const std::string&) override {}
  void NoteModule(const std::string&, int) override {}
  void NoteListingWritten(const std::string&) override {}
  // A warning box with OK only.
  void Report(const std::string& text) override;

  // Null until ShowProgressWindow.
  Form3* progressWindow() const { return form3_.get(); }

 private:
  std::unique_ptr<QApplication> app_;
  bool answerYes_;
  bool quiet_;
  TerminalText text_;
  std::ostream& err_;
  std::unique_ptr<Form3> form3_;
};

}  // namespace qorvex
