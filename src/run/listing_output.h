// The output of the design: a listing file beside each project, written
// twice when the prefix column grew, and opened in the viewer on request.
#pragma once

#include <string>

#include "run/run_output.h"

namespace qorvex {

// Whether `autoOpen` admits opening the listing of the project with this
// ordinal: the number at its start (0 when there is none) is an inclusive
// bound, so "0" opens none, "1" the first and "999" all.
bool AutoOpenAdmits(const std::string& autoOpen, int projectOrdinal);

// Names the listing, refuses one that would replace a source file or the
// listing of another project of the run (--vbp), asks before replacing a
// file that is no earlier listing of the project (M1), writes the header,
// a section per module (asking before it skips a module that cannot be read)
// and the total, and starts the viewer when AUTO_OPEN admits the project.
class ListingOutput : public RunOutput {
 public:
  bool ShowsProgress() const override { return true; }
  void Project(const RunContext& run) override;
};

}  // namespace qorvex
