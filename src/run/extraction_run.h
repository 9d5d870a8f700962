// RunExtraction: the whole run of the program, from the settings to the last
// project of the current directory, each project handed to the run's output.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "run/run_options.h"
#include "run/run_state.h"

namespace qorvex {

class LineReader;
class LineWriter;
class RunOutput;
struct Settings;

// How every run begins: the settings read and those given for the run put in
// their place; then, when `output` shows the run's progress, the settings
// dialog when it is due and no setting was given for the run, and the
// progress window.
void StartRun(Platform platform, Settings& settings, const RunOutput& output,
              const SettingsForRun& forRun);

// A run that finds no project file says so, on the log, since a listing
// that is not written is otherwise silent: the exit status stays 0.
void NoteNoProjectFile(Platform platform, const RunOptions& options);

class ExtractionRun {
 public:
  ExtractionRun(Platform platform, LineReader& reader, LineWriter& writer, Settings& settings,
                RunOutput& output, RunOptions options = {});

  // Returns after the last project; Cancel or a file failure ends the program
  // early by throwing ProgramEnd.
  void RunExtraction();

  // The run's part after StartRun: `projects`, of the current directory of
  // the run's file system, in turn, or of them `only` those (a project file
  // named alone). AUTO_OPEN counts the first as the project after
  // `projectsBefore`, the projects of the run's earlier directories.
  void RunProjects(std::vector<std::string> projects, int projectsBefore,
                   std::optional<std::vector<std::string>> only = std::nullopt);

  const RunState& state() const { return state_; }

 private:
  Platform platform_;
  LineReader& reader_;
  LineWriter& writer_;
  Settings& settings_;
  RunOutput& output_;
  RunOptions options_;
  RunState state_;
  std::vector<std::string> projectFiles_;  // the directory's projects, listed at the start
};

}  // namespace qorvex
