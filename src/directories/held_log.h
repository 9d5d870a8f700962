// The logs of directories that run side by side (several at once): the
// messages of one directory must not be cut into by another's, so each
// directory's log is held and printed whole, in the order of the
// directories.
#pragma once

#include <memory>
#include <string>

namespace qorvex {

class RunLog;

class HeldLog {
 public:
  virtual ~HeldLog() = default;
  // What the directory's run logs to; it holds all that it would show but
  // the progress (the status line's details and the progress texts). Used
  // by the one run it was made for, on that run's thread.
  virtual RunLog& log() = 0;
  // Prints what it holds in one piece on the error stream, each line behind
  // the directory's name, and forgets it. Called on the main thread only.
  virtual void PrintHeld() = 0;
};

class HeldLogs {
 public:
  virtual ~HeldLogs() = default;
  virtual std::unique_ptr<HeldLog> For(const std::string& directory) = 0;
};

}  // namespace qorvex
