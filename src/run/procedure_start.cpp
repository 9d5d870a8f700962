#include "run/procedure_start.h"

#include <algorithm>
#include <string_view>

#include "text/cp932_bytes.h"
#include "text/line_search.h"

namespace qorvex {
namespace {

// Which words may come next.
enum class Expect { kScope, kStatic, kProcedure, kPropertyKind };

// The words of a declaration, read a byte at a time; each word is judged at
// the blank or tab that ends it, so "Sub" must be followed by one.
class ProcedureJudgement : public LineStart::Judgement {
 public:
  StartVerdict Take(std::string_view bytes) override {
    for (const char c : bytes) {
      if (verdict_ != StartVerdict::kUndecided) break;
      Next(c);
      ++taken_;
    }
    return verdict_;
  }

  // Once picked: the kind, and how many bytes the words took, the blank
  // after the deciding word included.
  ProcedureKind kind() const { return kind_; }
  std::size_t taken() const { return taken_; }

 private:
  // "property" and "function", the longest words, have 8 letters.
  static constexpr std::size_t kLongestWord = 8;

  void Next(char c) {
    if (!IsBlank(c)) {
      if (length_ == kLongestWord) {
        verdict_ = StartVerdict::kPassed;
      } else {
        word_[length_++] = FoldAscii(c);
      }
      return;
    }
    if (length_ != 0) {
      WordEnded(std::string_view(word_, length_));
      length_ = 0;
    }
  }

  // Every line of a module that begins with one of the first letters comes
  // here: a word is held in place, never in a string of its own.
  void WordEnded(std::string_view word) {
    if (expect_ == Expect::kPropertyKind) {
      kind_ = ProcedureKind::kProperty;
      verdict_ = word == "get" || word == "let" || word == "set" ? StartVerdict::kPicked
                                                                 : StartVerdict::kPassed;
    } else if (word == "sub" || word == "function") {
      kind_ = word == "sub" ? ProcedureKind::kSub : ProcedureKind::kFunction;
      verdict_ = StartVerdict::kPicked;
    } else if (word == "property") {
      expect_ = Expect::kPropertyKind;
    } else if (expect_ == Expect::kScope &&
               (word == "public" || word == "private" || word == "friend")) {
      expect_ = Expect::kStatic;
    } else if (expect_ != Expect::kProcedure && word == "static") {
      expect_ = Expect::kProcedure;
    } else {
      verdict_ = StartVerdict::kPassed;
    }
  }

  Expect expect_ = Expect::kScope;
  ProcedureKind kind_ = ProcedureKind::kSub;
  std::size_t taken_ = 0;
  char word_[kLongestWord] = {};
  std::size_t length_ = 0;
  StartVerdict verdict_ = StartVerdict::kUndecided;
};

}  // namespace

std::optional<ProcedureHead> ProcedureOf(std::string_view head) {
  ProcedureJudgement judgement;
  if (judgement.Take(head) != StartVerdict::kPicked) return std::nullopt;
  std::size_t pos = judgement.taken();
  while (pos < head.size() && IsBlank(head[pos])) ++pos;
  // '(' and the blanks are never the second byte of a double-byte character.
  const std::size_t end = std::min(head.find_first_of(" \t(", pos), head.size());
  if (end == pos) return std::nullopt;
  return ProcedureHead{judgement.kind(), head.substr(pos, end - pos)};
}

bool ProcedureStart::Picks(std::string_view line) const {
  // A line's end is no blank: a word still open there is judged as passed.
  return ProcedureJudgement().Take(line) == StartVerdict::kPicked;
}

std::unique_ptr<LineStart::Judgement> ProcedureStart::Judge() const {
  return std::make_unique<ProcedureJudgement>();
}

const char* ProcedureStart::NextCandidate(const char* from, const char* limit, const char* end,
                                          std::size_t* lineFeeds) const {
  // PUblic, PRivate, FRiend, STatic, SUb, FUnction, PRoperty.
  static constexpr std::string_view kFirstLetters = "psf";
  static constexpr std::string_view kSecondLetters = "urt";
  return FindLineByFirstLetters(from, limit, end, kFirstLetters, kSecondLetters, lineFeeds);
}

}  // namespace qorvex
