// The two kinds of project file and which of their lines name modules.
//
// A VB 1 to 3 project (*.mak) names a module a line: the line, ending in .frm
// or .bas, is the module's file name. A VB 4 to 6 project (*.vbp, with --vbp)
// is a list of KEY=VALUE lines; these keys, in any letter case, name a module,
// FILE being its file name relative to the project as in a .mak:
//   Form=FILE  Module=NAME; FILE  Class=NAME; FILE  UserControl=FILE
//   PropertyPage=FILE  UserDocument=FILE  Designer=FILE
// Every other line (Reference=, Object=, Type=, the options) names none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_status.h"

namespace qorvex {

class FileSystem;
struct RunOptions;

// The project files of the current directory of `fs`, in the order they are
// handled: the *.mak ones, then (with --vbp) the *.vbp ones, each in byte
// order of their names. Fails as MatchingFiles does, naming the directory,
// with `projects` empty.
FileStatus ProjectFiles(FileSystem& fs, const RunOptions& options,
                        std::vector<std::string>* projects);

// The wildcards of the project files `options` takes ("*.mak", "*.mak,
// *.vbp"), for a message.
std::string ProjectPatterns(const RunOptions& options);

// The module file that `line`, a line of the project file `projectFile`,
// names; nothing when it names none. The kind of project is that of the
// name's extension.
std::optional<std::string> ModuleNamedBy(std::string_view projectFile, std::string_view line);

}  // namespace qorvex
