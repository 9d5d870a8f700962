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

// Where a receiver that records the selected lines of each module as it
// scans it (HandsSelectedLinesTo) hands them, so that they are kept without
// a copy of each line passing through another sink on the way.
class SelectedLinesKeeper {
 public:
  virtual ~SelectedLinesKeeper() = default;
  // Whether lines recorded in `bytes` (RecordedLines::size), none of them
  // longer than `longestLine`, would still be kept: the receiver records
  // only while they would.
  virtual bool Admits(std::size_t bytes, std::size_t longestLine) const = 0;
  // A module's selected lines, all of them; the keeper takes them or leaves
  // them.
  virtual void Keep(const std::string& moduleEntry, RecordedLines& lines, long long lineCount) = 0;
  // A module whose lines were not all recorded: nothing is kept.
  virtual void Lose() = 0;
};

// A receiver that passes each module on to another and keeps its lines: as
// the listing writes them for a module read ahead (ListedModule), as the
// other recorded and handed them for one it scanned (HandsSelectedLinesTo).
class KeptSections : public ModuleReceiver, private SelectedLinesKeeper {
 public:
  // Keeps at most `bound` bytes, and no line longer than `longestLine`:
  // past either it keeps nothing, so that memory stays flat whatever the
  // length of the lines.
  KeptSections(ModuleReceiver& receiver, std::size_t bound, std::size_t longestLine)
      : receiver_(receiver),
        bound_(bound),
        longestLine_(longestLine),
        handsLines_(receiver.HandsSelectedLinesTo(*this)) {}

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
  // The bytes kept so far.
  std::size_t bytes() const { return kept_; }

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

  void GiveUp();
  // A section for a module whose lines take `bytes`, counted as kept.
  Section& Add(const std::string& moduleEntry, std::size_t bytes, long long lineCount);
  bool Admits(std::size_t bytes, std::size_t longestLine) const override;
  void Keep(const std::string& moduleEntry, RecordedLines& lines, long long lineCount) override;
  void Lose() override { GiveUp(); }

  ModuleReceiver& receiver_;
  std::size_t bound_;
  std::size_t longestLine_;
  bool handsLines_;       // the receiver hands each module's lines to Keep
  std::size_t kept_ = 0;  // bytes of the sections kept
  bool complete_ = true;
  std::vector<Section> sections_;
};

}  // namespace qorvex
