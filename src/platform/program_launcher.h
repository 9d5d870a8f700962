// Starting another program, never through a shell.
#pragma once

#include <string>

#include "platform/file_status.h"

namespace qorvex {

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // Starts `program` (looked up on the search path) with `argument` as its one
  // argument, in the current directory, without waiting for it.
  virtual FileStatus StartProgram(const std::string& program, const std::string& argument) = 0;
};

}  // namespace qorvex
