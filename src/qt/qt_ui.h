// The user interface as Qt windows: the settings dialog Form1, the progress
// window Form3 and message boxes.
#pragma once

#include <memory>
#include <string>

#include "platform/run_log.h"
#include "platform/user_interface.h"

class QApplication;

namespace qorvex {

class Catalogue;
class Form3;

class QtUserInterface : public UserInterface {
 public:
  // Starts Qt's application object unless one is running already. The
  // boxes' title and buttons are `catalogue`'s.
  QtUserInterface(int& argc, char** argv, const Catalogue& catalogue);
  ~QtUserInterface() override;

  // OK and Cancel with the exclamation icon, OK the default, under the
  // program's title; Escape or closing the box is Cancel.
  Answer Ask(const std::vector<std::string>& lines) override;
  void ShowSettingsDialog(SettingsDialog& dialog) override;
  // Returns once the window is on the screen (or after a second at most).
  void ShowProgressWindow(const std::string& text) override;
  void HandlePendingEvents() override;
  // A warning box with OK only.
  void Report(const std::vector<std::string>& lines) override;
  // The same box as a notice.
  void ShowEnd(const std::vector<std::string>& lines) override { Report(lines); }

  // Null until ShowProgressWindow.
  Form3* progressWindow() const { return form3_.get(); }

 private:
  const Catalogue& catalogue_;
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<Form3> form3_;
};

// The log as the progress window shows it: its text, and the directory in
// its title; all the log passes on to `base`.
class QtProgressLog : public ForwardingRunLog {
 public:
  QtProgressLog(QtUserInterface& ui, RunLog& base) : ForwardingRunLog(base), ui_(ui) {}
  void NoteDirectory(const std::string& directory) override;
  void SetProgressText(const std::string& text) override;

 private:
  QtUserInterface& ui_;
};

}  // namespace qorvex
