// ScanProject: one pass over a project file, writing one section per module.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "run/run_state.h"

namespace qorvex {

class LineReader;
class LineWriter;
class ReadResult;
struct Settings;

class ProjectScanner {
 public:
  ProjectScanner(Platform platform, LineReader& reader, LineWriter& writer,
                 const Settings& settings, RunState& state)
      : platform_(platform), reader_(reader), writer_(writer), settings_(settings), state_(state) {}

  // One pass over state.projectFile into state.listingFile; answers the
  // number of module sections written. Cancel in one of its questions ends
  // the program (ProgramEnd, exit status 1).
  int ScanProject();

 private:
  void ScanModule(const std::string& moduleEntry);
  // False when the user chose to skip the module.
  bool ModuleReadable(const std::string& moduleEntry, const ReadResult& read, long long lineNumber);
  void WriteSelected(const std::string& moduleEntry, long long lineNumber, std::string_view line);
  void AskToSkip(const std::vector<std::string>& lines);

  Platform platform_;
  LineReader& reader_;
  LineWriter& writer_;
  const Settings& settings_;
  RunState& state_;
  int modulesDone_ = 0;
};

}  // namespace qorvex
