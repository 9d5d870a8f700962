/*
 * Turns the selected lines of each module into tags and holds them until they are written
 * together. A line comes as BeginLine, its pieces through LinePart, then EndLine, which adds one
 * finished tag to the shared TagList if the line's head opens a procedure. WriteTo puts the header
 * first and the sorted tags after it.
 */
#include "formats/ctags_format.h"

#include <algorithm>
#include <string_view>

#include "formats/line_head.h"
#include "formats/output_encoding.h"
#include "platform/byte_sink.h"

namespace qorvex {
namespace {

char KindLetter(ProcedureKind kind) {
  switch (kind) {
    case ProcedureKind::kSub:
      return 's';
    case ProcedureKind::kFunction:
      return 'f';
    case ProcedureKind::kProperty:
      return 'p';
  }
  return 's';
}

class TagLines : public SelectedLineSink {
 public:
  TagLines(const OutputEncoding& encoding, const std::string& path, TagList& tags)
      : encoding_(encoding), path_(encoding(path)), tags_(tags) {}

  void BeginLine(long long lineNumber) override {
    lineNumber_ = lineNumber;
    // One sink takes line after line of its module, so the head of the line before must go first.
    head_.Clear();
  }
  void LinePart(std::string_view bytes) override { head_.Take(bytes); }
  void EndLine() override {
    const std::optional<ProcedureHead> procedure = head_.Procedure();
    if (!procedure) return;
    tags_.Add(encoding_(std::string(procedure->name)) + '\t' + path_ + '\t' +
              std::to_string(lineNumber_) + ";\"\t" + KindLetter(procedure->kind));
  }

 private:
  const OutputEncoding& encoding_;
  const std::string path_;  // as the editor opens it
  TagList& tags_;
  long long lineNumber_ = 0;
  LineHead head_;
};

}  // namespace

void TagList::Add(std::string tag) {
  const std::lock_guard<std::mutex> lock(mutex_);
  tags_.push_back(std::move(tag));
}

void TagList::WriteTo(ByteSink& out) const {
  std::vector<std::string> sorted;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Sorting a copy lets the lock go before the sort and the writes, so neither keeps an Add
    // waiting.
    sorted = tags_;
  }
  // std::string compares as unsigned bytes: the order of `LC_ALL=C sort`,
  // which an editor's binary search of a sorted tags file expects.
  std::sort(sorted.begin(), sorted.end());
  out.Write("!_TAG_FILE_FORMAT\t2\t/extended format/\n");
  out.Write("!_TAG_FILE_SORTED\t1\t/0=unsorted, 1=sorted, 2=foldcase/\n");
  for (const std::string& tag : sorted) out.Write(tag + '\n');
}

std::unique_ptr<SelectedLineSink> CtagsFormat::ForModule(const MatchedModule& module,
                                                         ByteSink&) const {
  return std::make_unique<TagLines>(encoding_, module.path, tags_);
}

}  // namespace qorvex
