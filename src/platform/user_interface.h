// How the core meets the user: questions, the settings dialog and the
// progress window. Texts are CP932; each implementation converts them and
// shows only the texts it is given.
#pragma once

#include <string>
#include <vector>

namespace qorvex {

class SettingsDialog;

enum class Answer { kOk, kCancel };

class UserInterface {
 public:
  virtual ~UserInterface() = default;

  // A question with OK and Cancel under an exclamation icon, OK the default,
  // shown as these lines. The breaks are the core's own: a CR inside a line
  // belongs to a name (a lone CR is an ordinary byte of a project's line).
  virtual Answer Ask(const std::vector<std::string>& lines) = 0;

  // Shows the dialog modally and returns when it has been closed.
  virtual void ShowSettingsDialog(SettingsDialog& dialog) = 0;

  // Shows the progress window holding `text` without waiting; it stays until
  // the program ends.
  virtual void ShowProgressWindow(const std::string& text) = 0;
  virtual void SetProgressText(const std::string& text) = 0;
  virtual void HandlePendingEvents() = 0;

  // The directory whose projects come next, when one run goes through
  // several; the progress window and the status line show it.
  virtual void NoteDirectory(const std::string& directory) = 0;

  // Detail for a status line; windows need not show it.
  virtual void NoteProject(const std::string& projectFile) = 0;
  virtual void NoteModule(const std::string& moduleEntry, int modulesDone) = 0;
  // A listing is complete: `text` names it with its module and line counts,
  // for the log of a script; windows need not show it.
  virtual void NoteListingWritten(const std::string& text) = 0;

  // A notice of one line that asks nothing (a viewer that did not start, a
  // project skipped).
  virtual void Report(const std::string& text) = 0;
};

}  // namespace qorvex
