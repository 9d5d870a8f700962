// What becomes of the lines a run selects: one output for the whole program,
// chosen where main wires it. The run lists the projects and hands each to
// the output; the listing of the design (run/listing_output.h) writes a file
// beside it, a list of matches (formats/) writes the lines to the standard
// output for a tool to read.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace qorvex {

class LineReader;
class LineWriter;
struct RunOptions;
struct RunState;
struct Settings;

// One run (one directory's) as its output sees it, borrowed for a call.
struct RunContext {
  Platform platform;
  LineReader& reader;
  LineWriter& writer;
  Settings& settings;
  const RunOptions& options;
  RunState& state;
  // The directory's projects, listed once at the start of the run.
  const std::vector<std::string>& projects;
};

// Runs side by side (-j) share one output, each with a context of its own:
// an implementation keeps no state of a run but in the context.
class RunOutput {
 public:
  virtual ~RunOutput() = default;

  // Whether the run shows itself to the user: the settings dialog when it is
  // due, the progress window, and where the run is in the log. An output
  // read by a tool that started the program shows none of these, so that
  // nothing waits for a user and nothing on the disk changes (the dialog
  // would store the settings).
  virtual bool ShowsProgress() const = 0;

  // The project run.state.projectFile, its ordinal counted. Cancel in a
  // question, or a file failure, ends the program (ProgramEnd).
  virtual void Project(const RunContext& run) = 0;
};

}  // namespace qorvex
