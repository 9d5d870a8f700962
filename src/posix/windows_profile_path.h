// Where the Windows profile (WIN.INI) lies on a system that has none: the file
// named by QORVEX_WININI, else win.ini in the program's configuration
// directory ($XDG_CONFIG_HOME/qorvex, else ~/.config/qorvex). The program only
// ever reads it.
#pragma once

#include <string>

namespace qorvex {

// The native path (the system's encoding, not CP932); "" when there is no
// home directory to put it in.
std::string WindowsProfilePath();

// The choice itself, from the variable (null when unset; empty counts as
// unset) and the configuration directory ("" when there is none).
std::string ChooseWindowsProfilePath(const char* qorvexWinIni, const std::string& configDirectory);

}  // namespace qorvex
