// Which directories a run over several goes through, and in which order.
#pragma once

#include <string>
#include <vector>

#include "run/run_options.h"

namespace qorvex {

class Catalogue;
class FileSystem;
class UserInterface;

struct RunDirectory {
  std::string path;                   // as the user or the walk spells it
  std::vector<std::string> projects;  // its project files, listed by the walk
};

struct WalkResult {
  std::vector<RunDirectory> directories;
  bool failed = false;  // a directory could not be read, or named none
};

// Each of `roots` in turn; with `recursive`, every directory under it (itself
// included) that holds a project file (of the kinds `options` takes), in byte order of their paths,
// never through a symbolic link. A directory met again (named twice, or under two roots) comes
// once, where it came first. One whose subdirectories cannot be read (it cannot be opened, or may
// be read but not searched) is reported to `ui` in `catalogue`'s words and left out with all below
// it; one whose project files cannot be listed is reported and left out itself, the walk going on
// below it; a root that is no directory is reported and left out. Each sets `failed`.
WalkResult FindRunDirectories(FileSystem& fs, UserInterface& ui, const Catalogue& catalogue,
                              const std::vector<std::string>& roots, bool recursive,
                              const RunOptions& options);

}  // namespace qorvex
