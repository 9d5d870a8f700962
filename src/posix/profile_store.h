// The profile store of the POSIX build: the settings file and the Windows
// profile (WIN.INI) both go through the program's own INI engine. A system
// that has no WIN.INI takes the file named by QORVEX_WININI, else win.ini in
// the program's configuration directory ($XDG_CONFIG_HOME/qorvex, else
// ~/.config/qorvex). The program only ever reads it.
#pragma once

#include <string>

#include "settings/ini_profile_store.h"

namespace qorvex {

class PosixProfileStore : public IniProfileStore {
 public:
  explicit PosixProfileStore(FileSystem& fs);
};

// The native path (the system's encoding, not CP932); "" when there is no
// home directory to put it in.
std::string WindowsProfilePath();

// The choice itself, from the variable (null when unset; empty counts as
// unset) and the configuration directory ("" when there is none).
std::string ChooseWindowsProfilePath(const char* qorvexWinIni, const std::string& configDirectory);

}  // namespace qorvex
