// The four settings of the program, as one object that main owns.
#pragma once

#include <string>

namespace qorvex {

struct Settings {
  std::string extensions = "TXT";  // extension of every listing; key of the viewer lookup
  std::string auto_open = "0";     // how many listings of a run are opened
  std::string string = "0";        // extraction string; "0" means none
  std::string settei = "1";        // "1" shows the settings dialog at every start
};

}  // namespace qorvex
