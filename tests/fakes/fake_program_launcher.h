// Records the programs it was asked to start instead of starting them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/program_launcher.h"

namespace qorvex {

class FakeProgramLauncher : public ProgramLauncher {
 public:
  std::vector<std::pair<std::string, std::string>> started;  // (program, argument)
  bool fail = false;

  FileStatus StartProgram(const std::string& program, const std::string& argument) override {
    if (fail) return FileStatus::Failure(program, kErrFileNotFound, "no such program");
    started.emplace_back(program, argument);
    return {};
  }
};

}  // namespace qorvex
