// How the core asks the user and shows what waits for the user: questions,
// notices, the settings dialog and the progress window. What a run shows of
// itself as it goes is its log (platform/run_log.h). Texts are CP932; each
// implementation converts them and shows only the texts it is given.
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
  // the program ends. Its text and title change through the log.
  virtual void ShowProgressWindow(const std::string& text) = 0;
  virtual void HandlePendingEvents() = 0;

  // A notice that asks nothing (a viewer that did not start, a project
  // skipped), as its lines; the breaks are the core's own, as for Ask.
  virtual void Report(const std::vector<std::string>& lines) = 0;

  // The messages that ended the run (a file error), as their lines, where
  // the user of this front end looks. The error stream has them already:
  // RunProgram prints them there whatever the front end, so the default, the
  // console's, shows nothing more. Windows show a box with OK, since a
  // program started from a desktop has no console that anyone reads.
  virtual void ShowEnd(const std::vector<std::string>& /*lines*/) {}
};

// Passes every call on to another interface; a decorator derives from it and
// overrides only what it changes.
class ForwardingUserInterface : public UserInterface {
 public:
  explicit ForwardingUserInterface(UserInterface& base) : base_(base) {}

  Answer Ask(const std::vector<std::string>& lines) override { return base_.Ask(lines); }
  void ShowSettingsDialog(SettingsDialog& dialog) override { base_.ShowSettingsDialog(dialog); }
  void ShowProgressWindow(const std::string& text) override { base_.ShowProgressWindow(text); }
  void HandlePendingEvents() override { base_.HandlePendingEvents(); }
  void Report(const std::vector<std::string>& lines) override { base_.Report(lines); }
  void ShowEnd(const std::vector<std::string>& lines) override { base_.ShowEnd(lines); }

 private:
  UserInterface& base_;
};

}  // namespace qorvex
