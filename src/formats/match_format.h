// A format of the outputs for tools: what becomes of each selected line when
// no listing is written (--format=grep).
#pragma once

#include <memory>
#include <string>

#include "channels/line_scan.h"

namespace qorvex {

class ByteSink;

// The module whose selected lines follow. Texts are CP932.
struct MatchedModule {
  std::string project;  // the project's path, as `path` is spelled
  std::string entry;    // the module as the project names it
  // The module's path as the file system spells it (FileSystem::ActualPath),
  // for an editor to open.
  std::string path;
};

class MatchFormat {
 public:
  virtual ~MatchFormat() = default;
  // Where the selected lines of `module` go: each line with its number and
  // its bytes in pieces (a line may be far too long to hold whole), written
  // to `out`. Runs side by side (-j) call this at once, each with an `out`
  // of its own; a sink is used by one run.
  virtual std::unique_ptr<SelectedLineSink> ForModule(const MatchedModule& module,
                                                      ByteSink& out) const = 0;
};

}  // namespace qorvex
