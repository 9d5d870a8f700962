// The state of the extraction run that the project loop shares with the scan.
#pragma once

#include <string>

namespace qorvex {

struct RunState {
  int projectOrdinal = 0;    // projects taken so far; 1 while the first is handled
  std::string projectFile;   // as the directory listing gives it
  std::string listingFile;   // in the current directory
  long long totalLines = 0;  // module lines read in the current pass
  long long prefixWidth = 20;
  long long firstWidth = 0;  // prefixWidth at the pass's first selected line; 0 before it
};

}  // namespace qorvex
