// RunExtraction: the whole run of the program, from the settings to the last
// project of the current directory.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "run/run_options.h"
#include "run/run_state.h"

namespace qorvex {

class LineReader;
class LineWriter;
struct Settings;

// Whether `autoOpen` admits opening the listing of the project with this
// ordinal: the number at its start (0 when there is none) is an inclusive
// bound, so "0" opens none, "1" the first and "999" all.
bool AutoOpenAdmits(const std::string& autoOpen, int projectOrdinal);

// How every run begins: the settings read, the settings dialog when it is
// due, the progress window shown; with --format=grep the settings read only.
void StartRun(Platform platform, Settings& settings, const RunOptions& options);

class ExtractionRun {
 public:
  ExtractionRun(Platform platform, LineReader& reader, LineWriter& writer, Settings& settings,
                RunOptions options = {});

  // Returns after the last project; Cancel or a file failure ends the program
  // early by throwing ProgramEnd.
  void RunExtraction();

  // The run's part after StartRun: `projects`, of the current directory of
  // the run's file system, in turn. AUTO_OPEN counts the first as the project
  // after `projectsBefore`, the projects of the run's earlier directories.
  void RunProjects(std::vector<std::string> projects, int projectsBefore);

  const RunState& state() const { return state_; }

 private:
  void HandleProject();
  // --format=grep: the project's selected lines to the match output.
  void ListMatches();
  bool ListingWouldReplaceSource();
  // The project of this run that wrote the listing already; "" for none.
  std::string EarlierWriterOfListing();
  std::string ProjectHeader();
  void ConfirmOverwrite();
  void AskBeforeReplacing();
  void WriteListing();
  void OpenListing();

  Platform platform_;
  LineReader& reader_;
  LineWriter& writer_;
  Settings& settings_;
  RunOptions options_;
  RunState state_;
  std::vector<std::string> projectFiles_;  // the directory's projects, listed at the start
  // (listing, project) of each listing written so far, with --vbp.
  std::vector<std::pair<std::string, std::string>> written_;
  std::string command_;  // one text for the whole run: each lookup's fallback
};

}  // namespace qorvex
