#include "run/procedure_start.h"

#include <string>

#include "text/cp932_bytes.h"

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
    }
    return verdict_;
  }

 private:
  // "property" and "function", the longest words, have 8 letters.
  static constexpr std::size_t kLongestWord = 8;

  void Next(char c) {
    if (!IsBlank(c)) {
      if (word_.size() == kLongestWord) {
        verdict_ = StartVerdict::kPassed;
      } else {
        word_ += FoldAscii(c);
      }
      return;
    }
    if (!word_.empty()) {
      WordEnded();
      word_.clear();
    }
  }

  void WordEnded() {
    const bool procedure = word_ == "sub" || word_ == "function";
    if (expect_ == Expect::kPropertyKind) {
      verdict_ = word_ == "get" || word_ == "let" || word_ == "set" ? StartVerdict::kPicked
                                                                    : StartVerdict::kPassed;
    } else if (procedure) {
      verdict_ = StartVerdict::kPicked;
    } else if (word_ == "property") {
      expect_ = Expect::kPropertyKind;
    } else if (expect_ == Expect::kScope &&
               (word_ == "public" || word_ == "private" || word_ == "friend")) {
      expect_ = Expect::kStatic;
    } else if (expect_ != Expect::kProcedure && word_ == "static") {
      expect_ = Expect::kProcedure;
    } else {
      verdict_ = StartVerdict::kPassed;
    }
  }

  Expect expect_ = Expect::kScope;
  std::string word_;
  StartVerdict verdict_ = StartVerdict::kUndecided;
};

}  // namespace

bool ProcedureStart::Picks(std::string_view line) const {
  // A line's end is no blank: a word still open there is judged as passed.
  return ProcedureJudgement().Take(line) == StartVerdict::kPicked;
}

std::unique_ptr<LineStart::Judgement> ProcedureStart::Judge() const {
  return std::make_unique<ProcedureJudgement>();
}

}  // namespace qorvex
