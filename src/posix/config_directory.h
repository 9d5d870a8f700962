// The program's own directory of this user's configuration, by the XDG base
// directory rules: $XDG_CONFIG_HOME/qorvex, else ~/.config/qorvex. It holds
// the Windows profile and, for an installed copy, the settings file.
#pragma once

#include <string>

namespace qorvex {

// The native path (the system's encoding, not CP932); "" when there is no
// home directory to put it in. A missing HOME is taken from the password
// database.
std::string QorvexConfigDirectory();

// The choice itself, from the two variables (null when unset). An empty
// variable counts as unset, and so does a relative XDG_CONFIG_HOME, which the
// XDG base directory rules say to ignore.
std::string ChooseQorvexConfigDirectory(const char* xdgConfigHome, const char* home);

}  // namespace qorvex
