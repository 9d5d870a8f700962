#include "run/kept_sections.h"

namespace qorvex {

// Passes each call on and records it, as long as the bound allows.
class KeptSections::Tee : public SelectedLineSink {
 public:
  Tee(KeptSections& kept, SelectedLineSink& sink, RecordedLines& selected)
      : kept_(kept), sink_(sink), selected_(selected) {}

  void BeginLine(long long lineNumber) override {
    sink_.BeginLine(lineNumber);
    line_ = 0;
    if (Keeping(0)) selected_.BeginLine(lineNumber);
  }
  void LinePart(std::string_view bytes) override {
    sink_.LinePart(bytes);
    line_ += bytes.size();
    if (Keeping(bytes.size())) selected_.LinePart(bytes);
  }
  void EndLine() override {
    sink_.EndLine();
    if (Keeping(0)) selected_.EndLine();
  }

 private:
  // Checked before each call with what it would add, so that neither bound
  // is ever passed, not even by a part of a line.
  bool Keeping(std::size_t adding) {
    if (kept_.complete_ &&
        (line_ > kept_.longestLine_ || kept_.kept_ + selected_.size() + adding > kept_.bound_)) {
      kept_.GiveUp();
    }
    return kept_.complete_;
  }

  KeptSections& kept_;
  SelectedLineSink& sink_;
  RecordedLines& selected_;
  std::size_t line_ = 0;  // bytes of the line being given
};

void KeptSections::Module(const std::string& moduleEntry, const ModuleScan& scan) {
  Section section;
  section.moduleEntry = moduleEntry;
  receiver_.Module(moduleEntry, [&](SelectedLineSink& sink) {
    Tee tee(*this, sink, section.selected);
    section.lines = scan(tee);
    return section.lines;
  });
  if (!complete_) return;
  kept_ += section.selected.size() + moduleEntry.size();
  sections_.push_back(std::move(section));
}

void KeptSections::ListedModule(const std::string& moduleEntry, ListingLines& lines,
                                long long lineCount) {
  receiver_.ListedModule(moduleEntry, lines, lineCount);
  if (!complete_) return;
  if (lines.longestLine() > longestLine_ || kept_ + lines.size() + moduleEntry.size() > bound_) {
    GiveUp();
    return;
  }
  kept_ += lines.size() + moduleEntry.size();
  Section& section = sections_.emplace_back();
  section.moduleEntry = moduleEntry;
  section.lines = lineCount;
  section.listed = std::move(lines);
  section.isListed = true;
}

void KeptSections::Unreadable(ModuleTrouble trouble, const std::string& projectName,
                              const std::string& moduleEntry) {
  GiveUp();
  receiver_.Unreadable(trouble, projectName, moduleEntry);
}

void KeptSections::GiveUp() {
  complete_ = false;
  sections_ = {};
  kept_ = 0;
}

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
