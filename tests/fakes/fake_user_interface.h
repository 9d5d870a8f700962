// A scripted user: answers questions from a queue and records everything it
// was shown, in order, so that tests can assert on what the user saw.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/user_interface.h"

namespace qorvex {

class FakeUserInterface : public UserInterface {
 public:
  std::deque<int> answers;  // taken front first
  int answerWhenEmpty = kAnswerOk;
  std::function<void(SettingsDialog&)> onDialog;  // what the user does in the dialog

  std::vector<std::string> questions;  // texts of the message boxes, in order
  std::vector<std::string> events;     // "message", "dialog", "progress:TEXT", "report:TEXT"...
  std::vector<std::string> reports;
  std::string progressText;
  bool progressShown = false;
  int dialogsShown = 0;

  int ShowMessage(const std::string& text, int type) override {
    questions.push_back(text);
    events.push_back("message:" + std::to_string(type));
    if (answers.empty()) return answerWhenEmpty;
    int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowSettingsDialog(SettingsDialog& dialog) override {
    ++dialogsShown;
    events.push_back("dialog");
    if (onDialog) onDialog(dialog);
  }
  void ShowProgressWindow() override {
    progressShown = true;
    events.push_back("progress-window");
  }
  void SetProgressText(const std::string& text) override {
    progressText = text;
    events.push_back("progress:" + text);
  }
  void HandlePendingEvents() override { events.push_back("events"); }
  void NoteProject(const std::string& projectFile) override {
    events.push_back("project:" + projectFile);
  }
  void NoteModule(const std::string& moduleEntry, int) override {
    events.push_back("module:" + moduleEntry);
  }
  void Report(const std::string& text) override {
    reports.push_back(text);
    events.push_back("report:" + text);
  }
};

}  // namespace qorvex
