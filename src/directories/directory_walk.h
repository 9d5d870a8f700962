// Which directories a run over several goes through, and in which order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_status.h"
#include "run/run_options.h"

namespace qorvex {

class Catalogue;
class FileSystem;
class UserInterface;

struct RunDirectory {
  std::string path;                   // as the user or the walk spells it
  std::vector<std::string> projects;  // its project files, listed by the walk
  // Those of `projects` the run handles, in turn, when not every one: a
  // project file named on the command line. The rest stay in `projects`, so
  // that a listing is still kept from replacing any of them.
  std::optional<std::vector<std::string>> only;

  const std::vector<std::string>& Handled() const { return only ? *only : projects; }
};

// A project file named as an argument: the directory that holds it, its
// projects, and its name as that directory lists it.
struct NamedProject {
  std::string directory;
  std::vector<std::string> projects;
  std::string name;
};

// The project file `path` names, when it is an existing file among the
// project files (of the kinds `options` takes) that its directory lists:
// matched by name as the design matches them, by the wildcard in any letter
// case, and found as the file system finds a name (on POSIX an exact entry
// first, else one in another letter case). `*project` is empty when `path` is
// no such file; a failure to list the directory is answered, naming it.
FileStatus ProjectFileNamed(FileSystem& fs, const std::string& path, const RunOptions& options,
                            std::optional<NamedProject>* project);

// The first of `arguments` that is an existing file but no project file of
// the kinds `options` takes, for a usage error before anything runs; nothing
// when each is a directory, a project file or missing.
std::optional<std::string> FirstFileNotAProject(FileSystem& fs,
                                                const std::vector<std::string>& arguments,
                                                const RunOptions& options);

struct WalkResult {
  std::vector<RunDirectory> directories;
  bool failed = false;  // a directory could not be read, or named none
};

// Each of `roots` in turn; with `recursive`, every directory under it (itself
// included) that holds a project file (of the kinds `options` takes), in byte order of their paths,
// never through a symbolic link. A directory met again (named twice, or under two roots) comes
// once, where it came first. A root that is a project file (ProjectFileNamed) is that project
// alone, in its directory, with or without `recursive`; when one is named, each project comes
// once, where it came first, however it is reached. One whose subdirectories cannot be read (it
// cannot be opened, or may be read but not searched) is reported to `ui` in `catalogue`'s words
// and left out with all below it; one whose project files cannot be listed is reported and left
// out itself, the walk going on below it; a root that is neither a directory nor a project file
// is reported and left out. Each sets `failed`.
WalkResult FindRunDirectories(FileSystem& fs, UserInterface& ui, const Catalogue& catalogue,
                              const std::vector<std::string>& roots, bool recursive,
                              const RunOptions& options);

}  // namespace qorvex
