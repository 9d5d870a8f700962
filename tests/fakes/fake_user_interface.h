// A scripted user: answers questions from a queue and records everything it
// was shown and logged, in order, so that tests can assert on what the user
// saw. It is the run's log as well as its user interface.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/run_log.h"
#include "platform/user_interface.h"

namespace qorvex {

class FakeUserInterface : public UserInterface, public RunLog {
 public:
  std::deque<Answer> answers;  // taken front first
  Answer answerWhenEmpty = Answer::kOk;
  std::function<void(SettingsDialog&)> onDialog;  // what the user does in the dialog
  // Called with each event as it is recorded, so a test can change the world
  // at that moment (delete a file between two passes, say).
  std::function<void(const std::string&)> onEvent;

  // Texts of the message boxes, in order, their lines joined by CR as a
  // message box of the design shows them.
  std::vector<std::string> questions;
  std::vector<std::string> events;   // "question", "dialog", "progress:TEXT", "report:TEXT"...
  std::vector<std::string> reports;  // their lines joined by LF
  std::vector<std::string> ends;     // what ShowEnd was given, joined by LF
  std::vector<std::string> listingsWritten;  // the closing lines
  std::string progressText;
  bool progressShown = false;
  int dialogsShown = 0;
  bool countsModules = false;  // as a console's redrawn status line does

  Answer Ask(const std::vector<std::string>& lines) override {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\r") + lines[i];
    questions.push_back(text);
    Record("question");
    if (answers.empty()) return answerWhenEmpty;
    Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowSettingsDialog(SettingsDialog& dialog) override {
    ++dialogsShown;
    Record("dialog");
    if (onDialog) onDialog(dialog);
  }
  void ShowProgressWindow(const std::string& text) override {
    progressShown = true;
    progressText = text;
    Record("progress-window:" + text);
  }
  void SetProgressText(const std::string& text) override {
    progressText = text;
    Record("progress:" + text);
  }
  void HandlePendingEvents() override { Record("events"); }
  void NoteDirectory(const std::string& directory) override { Record("directory:" + directory); }
  bool ShowsModuleCount() const override { return countsModules; }
  void NoteProject(const std::string& projectFile, std::optional<int> modules) override {
    Record("project:" + projectFile + (modules ? "/" + std::to_string(*modules) : ""));
  }
  void NoteModule(const std::string& moduleEntry, int) override { Record("module:" + moduleEntry); }
  void NoteListingWritten(const std::string& text) override {
    listingsWritten.push_back(text);
    Record("listing-written:" + text);
  }
  void Report(const std::vector<std::string>& lines) override {
    const std::string text = Joined(lines);
    reports.push_back(text);
    Record("report:" + text);
  }
  void ShowEnd(const std::vector<std::string>& lines) override {
    ends.push_back(Joined(lines));
    Record("end");
  }
  void NoteAnswered(const std::vector<std::string>& lines) override {
    for (const std::string& line : lines) Record("answered:" + line);
  }
  void NoteNotice(const std::vector<std::string>& lines) override {
    Record("notice:" + Joined(lines));
  }

 private:
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\n") + lines[i];
    return text;
  }

  void Record(const std::string& event) {
    events.push_back(event);
    if (onEvent) onEvent(event);
  }
};

}  // namespace qorvex
