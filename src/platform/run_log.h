// What a run shows of itself as it goes, apart from what asks the user: the
// progress window's text and title, a console's status line, the held
// output of -j. Only what is shown somewhere is implemented there; the rest
// passes on. Texts are CP932.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qorvex {

class RunLog {
 public:
  virtual ~RunLog() = default;

  // The directory whose projects come next, when one run goes through
  // several.
  virtual void NoteDirectory(const std::string& directory) = 0;
  // Whether NoteProject is to be told how many modules the project names.
  // Counting them reads the project file once more, so the run counts only
  // for a log that shows the count (the console's redrawn status line).
  virtual bool ShowsModuleCount() const = 0;
  // `modules`: how many modules the project names, when ShowsModuleCount.
  virtual void NoteProject(const std::string& projectFile, std::optional<int> modules) = 0;
  virtual void NoteModule(const std::string& moduleEntry, int modulesDone) = 0;
  // What the progress window says (実行中, 実行２).
  virtual void SetProgressText(const std::string& text) = 0;
  // A listing is complete: `text` names it with its module and line counts,
  // for the log of a script.
  virtual void NoteListingWritten(const std::string& text) = 0;
  // A question that was answered OK without being asked (--yes), as its
  // lines.
  virtual void NoteAnswered(const std::vector<std::string>& lines) = 0;
  // A notice that no one was asked to see (--yes), as its lines: nothing
  // waits on it.
  virtual void NoteNotice(const std::vector<std::string>& lines) = 0;
};

// Passes every call on to another log; a log that shows some of it derives
// from this and overrides only that.
class ForwardingRunLog : public RunLog {
 public:
  explicit ForwardingRunLog(RunLog& base) : base_(base) {}

  void NoteDirectory(const std::string& directory) override { base_.NoteDirectory(directory); }
  bool ShowsModuleCount() const override { return base_.ShowsModuleCount(); }
  void NoteProject(const std::string& projectFile, std::optional<int> modules) override {
    base_.NoteProject(projectFile, modules);
  }
  void NoteModule(const std::string& moduleEntry, int modulesDone) override {
    base_.NoteModule(moduleEntry, modulesDone);
  }
  void SetProgressText(const std::string& text) override { base_.SetProgressText(text); }
  void NoteListingWritten(const std::string& text) override { base_.NoteListingWritten(text); }
  void NoteAnswered(const std::vector<std::string>& lines) override { base_.NoteAnswered(lines); }
  void NoteNotice(const std::vector<std::string>& lines) override { base_.NoteNotice(lines); }

 private:
  RunLog& base_;
};

}  // namespace qorvex
