// The user interfaces of directories that run side by side (-j): each holds
// what the console would print for its directory, and prints it whole.
#pragma once

#include <ostream>
#include <sstream>
#include <string>

#include "console/console_ui.h"
#include "platform/held_user_interface.h"

namespace qorvex {

class HeldConsoleUserInterface : public HeldUserInterface {
 public:
  // Prints the messages on `err`, each line behind `directory` and ": ";
  // `quiet` as the console's --quiet.
  HeldConsoleUserInterface(std::ostream& err, TerminalText text, bool quiet,
                           const std::string& directory);

  Answer Ask(const std::vector<std::string>& lines) override { return console_.Ask(lines); }
  void ShowSettingsDialog(SettingsDialog& dialog) override { console_.ShowSettingsDialog(dialog); }
  void ShowProgressWindow(const std::string&) override {}
  void SetProgressText(const std::string&) override {}
  void HandlePendingEvents() override {}
  void NoteDirectory(const std::string&) override {}
  void NoteProject(const std::string&) override {}
  void NoteModule(const std::string&, int) override {}
  void NoteListingWritten(const std::string& text) override { console_.NoteListingWritten(text); }
  void Report(const std::string& text) override { console_.Report(text); }

  void PrintHeld() override;

 private:
  std::ostream& err_;
  std::string prefix_;  // in the terminal's encoding
  std::istringstream noInput_;
  std::ostringstream held_;
  ConsoleUserInterface console_;
};

class HeldConsoleUserInterfaces : public HeldUserInterfaces {
 public:
  HeldConsoleUserInterfaces(std::ostream& err, TerminalText text, bool quiet)
      : err_(err), text_(std::move(text)), quiet_(quiet) {}
  std::unique_ptr<HeldUserInterface> For(const std::string& directory) override {
    return std::make_unique<HeldConsoleUserInterface>(err_, text_, quiet_, directory);
  }

 private:
  std::ostream& err_;
  TerminalText text_;
  bool quiet_;
};

}  // namespace qorvex
