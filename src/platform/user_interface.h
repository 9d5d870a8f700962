// How the core meets the user: questions, the settings dialog and the
// progress window. Texts are CP932; each implementation converts them and
// shows only the texts it is given.
#pragma once

#include <string>

namespace qorvex {

class SettingsDialog;

enum class Answer { kOk, kCancel };

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // A question with OK and Cancel under an exclamation icon, OK the default;
  // CR in `text` breaks the line.
  virtual Answer Ask(const std::string& text) = 0;

  // Shows the dialog modally and returns when it has been closed.
  virtual void ShowSettingsDialog(SettingsDialog& dialog) = 0;

  // Shows the progress window holding `text` without waiting; it stays until
  // the program ends.
  virtual void ShowProgressWindow(const std::string& text) = 0;
  virtual void SetProgressText(const std::string& text) = 0;
  virtual void HandlePendingEvents() = 0;

  // Detail for a status line; windows need not show it.
  virtual void NoteProject(const std::string& projectFile) = 0;
  virtual void NoteModule(const std::string& moduleEntry, int modulesDone) = 0;
  // A listing is complete: `text` names it with its module and line counts,
  // for the log of a script; windows need not show it.
  virtual void NoteListingWritten(const std::string& text) = 0;

  // A notice that asks nothing (a viewer that did not start, a project skipped).
  virtual void Report(const std::string& text) = 0;
};

}  // namespace qorvex
