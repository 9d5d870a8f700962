// The user interface as Win32 windows: the settings dialog Form1, the
// progress window Form3 and message boxes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/run_log.h"
#include "platform/user_interface.h"

namespace qorvex {

class Catalogue;
class Form3;

// Whether this process can open windows: under Wine without a display it
// cannot, and the console stands in.
bool WindowsCanOpen();

class Win32UserInterface : public UserInterface {
 public:
  // The boxes' title is `catalogue`'s.
  explicit Win32UserInterface(const Catalogue& catalogue);
  ~Win32UserInterface() override;

  // MessageBoxW of type 49 (OK and Cancel, the exclamation icon, OK the
  // default) under the program's title, owned by the progress window when
  // it is there; Escape or closing the box is Cancel. The buttons are
  // labelled by the catalogue. A control character inside a line
  // (a CR in a name) shows as '?', since the box would break the line there.
  Answer Ask(const std::vector<std::string>& lines) override;
  void ShowSettingsDialog(SettingsDialog& dialog) override;
  void ShowProgressWindow(const std::string& text) override;
  void HandlePendingEvents() override;
  // A box with OK only.
  void Report(const std::vector<std::string>& lines) override;
  // The same box as a notice.
  void ShowEnd(const std::vector<std::string>& lines) override { Report(lines); }

  // Null until ShowProgressWindow.
  Form3* progressWindow() const { return form3_.get(); }

 private:
  const Catalogue& catalogue_;
  std::unique_ptr<Form3> form3_;
};

// The log as the progress window shows it: its text, and the directory in
// its title; all the log passes on to `base`.
class Win32ProgressLog : public ForwardingRunLog {
 public:
  Win32ProgressLog(Win32UserInterface& ui, RunLog& base) : ForwardingRunLog(base), ui_(ui) {}
  void NoteDirectory(const std::string& directory) override;
  void SetProgressText(const std::string& text) override;

 private:
  Win32UserInterface& ui_;
};

}  // namespace qorvex
