// Held logs that record: each keeps what it was told; PrintHeld hands that
// to `printed`, behind the directory's name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "directories/held_log.h"
#include "platform/run_log.h"

namespace qorvex {

class FakeHeldLogs : public HeldLogs {
 public:
  // "DIRECTORY: question:TEXT" (a line of a question answered OK) and
  // "DIRECTORY: report:TEXT", in the order printed.
  std::vector<std::string> printed;

  std::unique_ptr<HeldLog> For(const std::string& directory) override {
    return std::make_unique<Held>(this, directory);
  }

 private:
  class Held : public HeldLog, public RunLog {
   public:
    Held(FakeHeldLogs* owner, std::string directory)
        : owner_(owner), directory_(std::move(directory)) {}
    RunLog& log() override { return *this; }
    void PrintHeld() override {
      for (const std::string& line : held_) owner_->printed.push_back(directory_ + ": " + line);
      held_.clear();
    }

    void NoteDirectory(const std::string&) override {}
    bool ShowsModuleCount() const override { return false; }
    void NoteProject(const std::string&, std::optional<int>) override {}
    void NoteModule(const std::string&, int) override {}
    void SetProgressText(const std::string&) override {}
    void NoteListingWritten(const std::string&) override {}
    void NoteAnswered(const std::vector<std::string>& lines) override {
      for (const std::string& line : lines) held_.push_back("question:" + line);
    }
    void NoteNotice(const std::vector<std::string>& lines) override {
      for (const std::string& line : lines) held_.push_back("report:" + line);
    }

   private:
    FakeHeldLogs* owner_;
    std::string directory_;
    std::vector<std::string> held_;
  };
};

}  // namespace qorvex
