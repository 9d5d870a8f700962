// The output for tools: each project's selected lines handed to a format,
// nothing on the disk changed. No settings dialog, no listing, no viewer;
// a module that is missing or saved in binary form is reported, never asked
// about, since no one may be there to answer.
#pragma once

#include "formats/match_format.h"
#include "run/run_output.h"

namespace qorvex {

class MatchListOutput : public RunOutput {
 public:
  explicit MatchListOutput(const MatchFormat& format) : format_(format) {}
  bool ShowsProgress() const override { return false; }
  void Project(const RunContext& run) override;

 private:
  const MatchFormat& format_;
};

}  // namespace qorvex
