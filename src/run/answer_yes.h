// --yes: every question answered OK without being asked, and logged as
// answered; every notice logged instead of shown, since a window's box
// would wait for a click. The end of a run passes on to the front end: it
// asks nothing and comes when the run is over, and started from a desktop a
// box is the only place the failure is seen. Also what a directory run side
// by side (-j) asks through, where no one could tell which directory asks.
#pragma once

#include "platform/run_log.h"
#include "platform/user_interface.h"

namespace qorvex {

class YesUserInterface : public ForwardingUserInterface {
 public:
  YesUserInterface(UserInterface& base, RunLog& log) : ForwardingUserInterface(base), log_(log) {}

  Answer Ask(const std::vector<std::string>& lines) override {
    log_.NoteAnswered(lines);
    return Answer::kOk;
  }
  void Report(const std::vector<std::string>& lines) override { log_.NoteNotice(lines); }

 private:
  RunLog& log_;
};

}  // namespace qorvex
