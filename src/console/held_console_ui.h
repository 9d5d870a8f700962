// The user interfaces of directories that run side by side (-j): each holds
// what the console would print for its directory, and its matches of
// --format=grep, and prints them whole.
#pragma once

#include <ostream>
#include <sstream>
#include <string>

#include "console/console_matches.h"
#include "console/console_ui.h"
#include "platform/held_user_interface.h"

namespace qorvex {

class HeldConsoleUserInterface : public HeldUserInterface {
 public:
  // Prints the matches on `out` and the messages on `err`, each message
  // line behind `directory` and ": "; `quiet` as the console's --quiet.
  HeldConsoleUserInterface(std::ostream& out, std::ostream& err, TerminalText text, bool quiet,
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

  void BeginMatch(const std::string& path, long long lineNumber) override {
    matches_.BeginMatch(path, lineNumber);
  }
  void MatchPart(std::string_view bytes) override { matches_.MatchPart(bytes); }
  void EndMatch() override { matches_.EndMatch(); }

  void PrintHeld() override;

 private:
  std::ostream& out_;
  std::ostream& err_;
  std::string prefix_;  // in the terminal's encoding
  std::istringstream noInput_;
  std::ostringstream held_;
  ConsoleUserInterface console_;
  std::ostringstream heldMatches_;
  ConsoleMatchOutput matches_;
};

class HeldConsoleUserInterfaces : public HeldUserInterfaces {
 public:
  HeldConsoleUserInterfaces(std::ostream& out, std::ostream& err, TerminalText text, bool quiet)
      : out_(out), err_(err), text_(std::move(text)), quiet_(quiet) {}
  std::unique_ptr<HeldUserInterface> For(const std::string& directory) override {
    return std::make_unique<HeldConsoleUserInterface>(out_, err_, text_, quiet_, directory);
  }

 private:
  std::ostream& out_;
  std::ostream& err_;
  TerminalText text_;
  bool quiet_;
};

}  // namespace qorvex
