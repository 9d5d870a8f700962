// ScanProject: one pass over a project file, writing one section per module.
#pragma once

#include <string>
#include <string_view>

#include "run/run_state.h"

namespace qorvex {

class FileSystem;
class LineReader;
class LineWriter;
class ReadResult;
class UserInterface;
struct Settings;

class ProjectScanner {
 public:
  ProjectScanner(FileSystem& fs, LineReader& reader, LineWriter& writer, UserInterface& ui,
                 const Settings& settings, RunState& state)
      : fs_(fs), reader_(reader), writer_(writer), ui_(ui), settings_(settings), state_(state) {}

  // One pass over state.projectFile into state.listingFile. Cancel in one of
  // its questions ends the program (ProgramEnd, exit status 1).
  void ScanProject();

 private:
  void ScanModule(const std::string& moduleEntry);
  // False when the user chose to skip the module.
  bool ModuleReadable(const std::string& moduleEntry, const ReadResult& read, long long lineNumber);
  void WriteSelected(const std::string& moduleEntry, long long lineNumber, std::string_view line);
  void AskToSkip(const std::string& text);

  FileSystem& fs_;
  LineReader& reader_;
  LineWriter& writer_;
  UserInterface& ui_;
  const Settings& settings_;
  RunState& state_;
  int modulesDone_ = 0;
};

}  // namespace qorvex
