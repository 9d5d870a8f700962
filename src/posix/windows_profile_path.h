// Where the Windows profile (WIN.INI) lies on a system that has none: the file
// named by QORVEX_WININI, else $XDG_CONFIG_HOME/qorvex/win.ini, else
// ~/.config/qorvex/win.ini. The program only ever reads it.
#pragma once

#include <string>

namespace qorvex {

// The native path (the system's encoding, not CP932); "" when there is no
// home directory to put it in.
std::string WindowsProfilePath();

// The choice itself, from the three variables (null when unset). An empty
// variable counts as unset, and so does a relative XDG_CONFIG_HOME, which the
// XDG base directory rules say to ignore.
std::string ChooseWindowsProfilePath(const char* qorvexWinIni, const char* xdgConfigHome,
                                     const char* home);

}  // namespace qorvex
