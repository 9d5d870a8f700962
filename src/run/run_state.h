// The state of the extraction run that the project loop shares with the
// scan and the output.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "run/listing_layout.h"

namespace qorvex {

struct RunState {
  int projectOrdinal = 0;    // projects taken so far; 1 while the first is handled
  std::string projectFile;   // as the directory listing gives it
  std::string listingFile;   // in the current directory
  long long totalLines = 0;  // module lines read in the current pass
  long long prefixWidth = kFirstPrefixWidth;
  long long firstWidth = 0;  // prefixWidth at the pass's first selected line; 0 before it
  // The file identity of each listing written so far, with --vbp, and the
  // project that wrote it.
  std::map<std::string, std::string> writtenBy;
  // The file identities of the directory's projects, taken at its first
  // listing: one look at the disk per project for the whole run, where each
  // listing compared with every project made a directory of many projects
  // cost the square of their number.
  std::optional<std::set<std::string>> projectIdentities;
  std::string viewerCommand;  // one text for the whole run: each lookup's fallback
};

}  // namespace qorvex
