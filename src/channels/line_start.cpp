/*
 * Finds picked lines among whole ones in a buffer, or judges a single line from successive pieces.
 * The general search asks Picks about each candidate line; the prefix rule hands the search to
 * FindLineStartingWith instead.
 */
#include "channels/line_start.h"

#include <algorithm>
#include <cstring>

#include "text/line_search.h"

namespace qorvex {
namespace {

class PrefixJudgement : public LineStart::Judgement {
 public:
  explicit PrefixJudgement(std::string_view prefix) : prefix_(prefix) {}
  StartVerdict Take(std::string_view bytes) override {
    if (verdict_ != StartVerdict::kUndecided) return verdict_;
    // Compares only what is still unmatched: for prefix "Sub ", the piece "Su" leaves it undecided
    // at 2, then "b x" compares "b " and picks.
    const std::size_t n = std::min(bytes.size(), prefix_.size() - matched_);
    if (bytes.substr(0, n) != prefix_.substr(matched_, n)) return verdict_ = StartVerdict::kPassed;
    matched_ += n;
    if (matched_ == prefix_.size()) verdict_ = StartVerdict::kPicked;
    return verdict_;
  }

 private:
  // A view of the rule's own string, so a judgement must not outlive the PrefixStart that made it.
  std::string_view prefix_;
  std::size_t matched_ = 0;
  StartVerdict verdict_ = StartVerdict::kUndecided;
};

}  // namespace

const char* LineStart::Find(const char* from, const char* limit, const char* end,
                            std::size_t* lineFeeds) const {
  for (const char* line = from; line <= limit && line < end;) {
    line = NextCandidate(line, limit, end, lineFeeds);
    if (line == nullptr) return nullptr;
    const char* lf = static_cast<const char*>(std::memchr(line, '\n', end - line));
    if (lf == nullptr) lf = end;
    // The CR of a CR LF belongs to the line end, so Picks doesn't see it.
    const char* content = lf > line && lf[-1] == '\r' ? lf - 1 : lf;
    if (Picks(std::string_view(line, content - line))) return line;
    // No later line starts at or before `limit`.
    if (lf >= limit) return nullptr;
    // NextCandidate counts the LFs it skips; this adds the one ending the rejected line.
    ++*lineFeeds;
    line = lf + 1;
  }
  return nullptr;
}

std::unique_ptr<LineStart::Judgement> PrefixStart::Judge() const {
  return std::make_unique<PrefixJudgement>(prefix_);
}

const char* PrefixStart::Find(const char* from, const char* limit, const char* end,
                              std::size_t* lineFeeds) const {
  return FindLineStartingWith(from, limit, end, prefix_, lineFeeds);
}

}  // namespace qorvex
