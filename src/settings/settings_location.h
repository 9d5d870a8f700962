// Where the settings file of this copy of the program lies. A copy in a
// folder of its own keeps its settings beside the executable; an installed
// copy (/usr/bin, Program Files) keeps them in the user's own settings
// directory, whoever runs it: a file beside it would be lost for a user who
// may not write there, and one that root wrote would belong to no package
// and be read by every other user.
#pragma once

#include <string>

namespace qorvex {

class FileSystem;

// The directory of the settings file, chosen anew at every access:
//   1. the program's directory, when it is no system location and the
//      settings file is there already or the user may create files in it;
//   2. else the user's settings directory, when the user has one;
//   3. else the program's directory (storing then fails, silently, unless
//      the user may write there).
std::string SettingsDirectory(FileSystem& fs);

// The settings file's name in that directory, spelled as the dialog writes it.
std::string SettingsFileIn(const std::string& directory);

}  // namespace qorvex
