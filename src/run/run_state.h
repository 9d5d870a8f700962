// The state of the extraction run that the project loop shares with the
// scan and the output.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "run/listing_layout.h"

namespace qorvex {

struct RunState {
  int projectOrdinal = 0;    // projects taken so far; 1 while the first is handled
  std::string projectFile;   // as the directory listing gives it
  std::string listingFile;   // in the current directory
  long long totalLines = 0;  // module lines read in the current pass
  long long prefixWidth = kFirstPrefixWidth;
  long long firstWidth = 0;  // prefixWidth at the pass's first selected line; 0 before it
  // (listing, project) of each listing written so far, with --vbp.
  std::vector<std::pair<std::string, std::string>> written;
  std::string viewerCommand;  // one text for the whole run: each lookup's fallback
};

}  // namespace qorvex
