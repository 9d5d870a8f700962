// ScanProject: one pass over a project file, writing one section per module.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "channels/line_scan.h"
#include "channels/line_start.h"
#include "platform/platform.h"
#include "run/procedure_start.h"
#include "run/run_options.h"
#include "run/run_state.h"

namespace qorvex {

class LineReader;
class MatchOutput;
class LineWriter;
struct Settings;

class ProjectScanner : private SelectedLineSink {
 public:
  ProjectScanner(Platform platform, LineReader& reader, LineWriter& writer,
                 const Settings& settings, RunState& state, const RunOptions& options)
      : platform_(platform),
        reader_(reader),
        writer_(writer),
        settings_(settings),
        state_(state),
        start_(options.procedures == Procedures::kAll ? static_cast<const LineStart&>(procedures_)
                                                      : subs_),
        grep_(options.grep) {}

  // One pass over state.projectFile into state.listingFile; answers the
  // number of module sections written. Cancel in one of its questions ends
  // the program (ProgramEnd, exit status 1). With --format=grep the selected
  // lines go to the match output instead, and a module that is missing or
  // saved in binary form is reported, not asked about.
  int ScanProject();

 private:
  void ScanModule(const std::string& moduleEntry);
  // The module's line count; 0 when it cannot be opened or is saved in
  // binary form and the user chose to skip it.
  long long ScanModuleLines(const std::string& moduleEntry);
  // A module that cannot be read as text: asked about, or with --format=grep
  // reported. `lines` are the question's; the last is its question proper.
  void Skip(const std::vector<std::string>& lines);

  // The selected lines of the module being scanned, each behind its prefix.
  void BeginLine(long long lineNumber) override;
  void LinePart(std::string_view bytes) override;
  void EndLine() override;

  Platform platform_;
  LineReader& reader_;
  LineWriter& writer_;
  const Settings& settings_;
  RunState& state_;
  const PrefixStart subs_{"Sub "};
  const ProcedureStart procedures_;
  const LineStart& start_;  // which of the two picks the module lines
  MatchOutput* grep_;       // --format=grep: where the selected lines go
  int modulesDone_ = 0;
  const std::string* moduleEntry_ = nullptr;  // while its lines are scanned
  std::string line_;                          // the selected line being written
};

}  // namespace qorvex
