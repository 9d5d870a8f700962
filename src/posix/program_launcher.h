// Starts viewers with posix_spawnp: no shell, the name as one argument.
#pragma once

#include "platform/program_launcher.h"

namespace qorvex {

class PosixProgramLauncher : public ProgramLauncher {
 public:
  // The started program's standard input is /dev/null, not the terminal, and
  // it is not waited for. The constructor sets SIGCHLD to be ignored, so the
  // system reaps the viewer and it never lingers as a zombie of ours; the
  // viewer itself starts with the default disposition.
  PosixProgramLauncher();
  FileStatus StartProgram(const std::string& program, const std::string& fileName) override;
};

}  // namespace qorvex
