// Held user interfaces that record: each answers OK and keeps what it was
// shown; PrintHeld hands that to `printed`, behind the directory's name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_user_interface.h"
#include "platform/held_user_interface.h"

namespace qorvex {

// Each buffer made by For gathers lines on its own and points back to this object, so a line
// reaches the shared `printed` only when its buffer's PrintHeld runs. Lines of different
// directories therefore stand in the order of the PrintHeld calls, not in the order they were
// shown. This object must outlive the buffers that still have to print, and those calls must not
// overlap, as no lock guards the list.
class FakeHeldUserInterfaces : public HeldUserInterfaces {
 public:
  // "DIRECTORY: question:TEXT" and "DIRECTORY: report:TEXT", in the order
  // printed.
  std::vector<std::string> printed;

  std::unique_ptr<HeldUserInterface> For(const std::string& directory) override {
    return std::make_unique<Held>(this, directory);
  }

 private:
  class Held : public HeldUserInterface {
   public:
    Held(FakeHeldUserInterfaces* owner, std::string directory)
        : owner_(owner), directory_(std::move(directory)) {}
    Answer Ask(const std::vector<std::string>& lines) override {
      // A question of two lines gives two entries, and one without lines leaves no trace.
      for (const std::string& line : lines) Hold("question:" + line);
      return Answer::kOk;
    }
    void ShowSettingsDialog(SettingsDialog&) override { Hold("dialog"); }
    void ShowProgressWindow(const std::string&) override {}
    void SetProgressText(const std::string&) override {}
    void HandlePendingEvents() override {}
    void NoteDirectory(const std::string&) override {}
    void NoteProject(const std::string&) override {}
    void NoteModule(const std::string&, int) override {}
    void NoteListingWritten(const std::string&) override {}
    void Report(const std::string& text) override { Hold("report:" + text); }
    void PrintHeld() override {
      for (const std::string& line : held_) owner_->printed.push_back(directory_ + ": " + line);
      // Emptied so that a second call prints only what came since the first.
      held_.clear();
    }

   private:
    Answer Hold(const std::string& line) {
      held_.push_back(line);
      return Answer::kOk;
    }
    FakeHeldUserInterfaces* owner_;
    std::string directory_;
    std::vector<std::string> held_;
  };
};

}  // namespace qorvex
