/*
 * Passes modules on to a receiver while keeping a copy of their sections, so that Replay can hand
 * the same sections to another receiver. It is all or nothing: the first section that cannot be
 * kept drops those already held, and complete_ then refuses every later one, while forwarding goes
 * on.
 */
#include "run/kept_sections.h"

namespace qorvex {

void KeptSections::Module(const std::string& moduleEntry, const ModuleScan& scan) {
  // The lines come back through Keep or Lose; a receiver that hands none
  // leaves nothing to keep.
  if (!handsLines_) GiveUp();
  receiver_.Module(moduleEntry, scan);
}

void KeptSections::ListedModule(const std::string& moduleEntry, ListingLines& lines,
                                long long lineCount) {
  // The receiver goes first, since the move into the section below takes the lines away.
  receiver_.ListedModule(moduleEntry, lines, lineCount);
  if (!Admits(lines.size() + moduleEntry.size(), lines.longestLine())) {
    GiveUp();
    return;
  }
  Section& section = Add(moduleEntry, lines.size(), lineCount);
  section.listed = std::move(lines);
  section.isListed = true;
}

bool KeptSections::Admits(std::size_t bytes, std::size_t longestLine) const {
  // Both limits are inclusive: with bound_ 100 and kept_ 90, a section of 10 bytes, entry name
  // included, fits and one of 11 does not.
  return complete_ && longestLine <= longestLine_ && kept_ + bytes <= bound_;
}

void KeptSections::Keep(const std::string& moduleEntry, RecordedLines& lines, long long lineCount) {
  // The receiver checked the longest line as it recorded them.
  if (!Admits(lines.size() + moduleEntry.size(), 0)) {
    GiveUp();
    return;
  }
  Add(moduleEntry, lines.size(), lineCount).selected = std::move(lines);
}

KeptSections::Section& KeptSections::Add(const std::string& moduleEntry, std::size_t bytes,
                                         long long lineCount) {
  kept_ += bytes + moduleEntry.size();
  Section& section = sections_.emplace_back();
  section.moduleEntry = moduleEntry;
  section.lines = lineCount;
  return section;
}

void KeptSections::Unreadable(ModuleTrouble trouble, const std::string& projectName,
                              const std::string& moduleEntry) {
  GiveUp();
  receiver_.Unreadable(trouble, projectName, moduleEntry);
}

void KeptSections::GiveUp() {
  complete_ = false;
  // Swapping with an empty vector frees the memory at once; clear() would hold on to the capacity.
  std::vector<Section>().swap(sections_);
  kept_ = 0;
}

// Returns the number of sections replayed, which is 0 after GiveUp as well as when no module came.
int KeptSections::Replay(ModuleReceiver& receiver) {
  for (Section& section : sections_) {
    if (section.isListed) {
      receiver.ListedModule(section.moduleEntry, section.listed, section.lines);
      continue;
    }
    receiver.Module(section.moduleEntry, [&](SelectedLineSink& sink) {
      section.selected.Replay(sink);
      return section.lines;
    });
  }
  return static_cast<int>(sections_.size());
}

}  // namespace qorvex
