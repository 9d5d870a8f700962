// The user interfaces of directories that run side by side (several at once):
// no question can wait for an answer there, and the messages of one directory
// must not be cut into by another's.
#pragma once

#include <memory>
#include <string>

#include "platform/user_interface.h"

namespace qorvex {

// Answers every question OK and says so, as --yes does, and holds all that it
// would show; the progress texts and the status line's details it drops.
// Used by the one run it was made for, on that run's thread.
class HeldUserInterface : public UserInterface {
 public:
  // Prints what it holds in one piece on the error stream, each line behind
  // the directory's name, and forgets it. Called on the main thread only.
  virtual void PrintHeld() = 0;
};

class HeldUserInterfaces {
 public:
  virtual ~HeldUserInterfaces() = default;
  virtual std::unique_ptr<HeldUserInterface> For(const std::string& directory) = 0;
};

}  // namespace qorvex
