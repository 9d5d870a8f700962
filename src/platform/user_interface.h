// How the core meets the user: questions, the settings dialog and the
// progress window. Texts are CP932; each implementation converts them.
#pragma once

#include <string>

namespace qorvex {

class SettingsDialog;

inline constexpr int kMessageOkCancelExclamation = 49;  // 1 + 48
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // A message box of the given type; CR in `text` breaks the line. Answers
  // kAnswerOk or kAnswerCancel.
  virtual int ShowMessage(const std::string& text, int type) = 0;

  // Shows the dialog modally and returns when it has been closed.
  virtual void ShowSettingsDialog(SettingsDialog& dialog) = 0;

  // Shows the progress window without waiting; it stays until the program ends.
  virtual void ShowProgressWindow() = 0;
  virtual void SetProgressText(const std::string& text) = 0;
  virtual void HandlePendingEvents() = 0;

  // Detail for a status line; windows need not show it.
  virtual void NoteProject(const std::string& projectFile) = 0;
  virtual void NoteModule(const std::string& moduleEntry, int modulesDone) = 0;

  // A notice that asks nothing (a viewer that did not start, a project skipped).
  virtual void Report(const std::string& text) = 0;
};

}  // namespace qorvex
