// What a pass over a project selected, module by module, kept so that a
// second pass at a wider column can write it again without reading a module.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "channels/recorded_lines.h"
#include "run/listing_lines.h"
#include "run/project_scan.h"

namespace qorvex {

// A receiver that passes each module on to another and keeps its lines.
class KeptSections : public ModuleReceiver {
 public:
  // Keeps at most `bound` bytes, and no line longer than `longestLine`:
  // past either it keeps nothing, so that memory stays flat whatever the
  // length of the lines.
  KeptSections(ModuleReceiver& receiver, std::size_t bound, std::size_t longestLine)
      : receiver_(receiver), bound_(bound), longestLine_(longestLine) {}

  void Module(const std::string& moduleEntry, const ModuleScan& scan) override;
  void Unreadable(ModuleTrouble trouble, const std::string& projectName,
                  const std::string& moduleEntry) override;
  bool TakesListingLines() const override { return receiver_.TakesListingLines(); }
  // Passes the lines on, then keeps them as they are.
  void ListedModule(const std::string& moduleEntry, ListingLines& lines,
                    long long lineCount) override;

  // Whether everything the pass selected is kept: no question was asked
  // (the design asks it again in a second pass, which must read the modules
  // for it) and neither bound was passed.
  bool complete() const { return complete_; }

  // Hands each module kept to `receiver`, in the order of the pass, with its
  // lines and its line count as kept; answers the number of modules. Only
  // when complete().
  int Replay(ModuleReceiver& receiver);

 private:
  struct Section {
    std::string moduleEntry;
    long long lines = 0;
    RecordedLines selected;
    ListingLines listed;  // instead, for a module read ahead as the listing's lines
    bool isListed = false;
  };
  class Tee;

  void GiveUp();

  ModuleReceiver& receiver_;
  std::size_t bound_;
  std::size_t longestLine_;
  std::size_t kept_ = 0;  // bytes of the sections kept
  bool complete_ = true;
  std::vector<Section> sections_;
};

}  // namespace qorvex
