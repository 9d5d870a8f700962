// Starting another program, never through a shell.
#pragma once

#include <string>

#include "platform/file_status.h"

namespace qorvex {

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // Starts `program` (looked up on the search path) in the current directory,
  // without waiting for it. Its one argument is the file `fileName` (a name
  // as the file system takes it), spelled as the system names that file.
  virtual FileStatus StartProgram(const std::string& program, const std::string& fileName) = 0;
};

}  // namespace qorvex
