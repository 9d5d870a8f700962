// Texts of the core as a terminal shows them, and typed text back.
#pragma once

#include <string>
#include <vector>

#include "formats/output_encoding.h"

namespace qorvex {

// Converts texts for the terminal, one line at a time. A control character
// (C0 or DEL, as an ESC or a CR in a name) is never sent as it is, for the
// terminal would act on it: it is shown in caret notation (^[, ^M, ^?). A
// character that the terminal's encoding cannot show becomes "?".
class TerminalText : public OutputEncoding {
 public:
  // `codeset` as nl_langinfo(CODESET) names it; ASCII is taken as UTF-8,
  // since a plain C locale would otherwise show no Japanese at all.
  explicit TerminalText(std::string codeset);
  // A line of the core, in CP932; names with no CP932 form as ShownText
  // shows them.
  std::string operator()(const std::string& cp932) const override;
  // The longest start of `cp932`, in whole characters, that the terminal
  // shows in at most `columns` columns: a control character takes two (its
  // caret notation), a double-byte character two, any other one. Names with
  // no CP932 form come as ShownText shows them. Empty when `columns` is 0 or
  // less.
  std::string Cut(const std::string& cp932, int columns) const;
  // A line typed on the terminal, in CP932; false when it holds a character
  // that CP932 cannot write.
  bool ToCp932(const std::string& typed, std::string* cp932) const;

 private:
  std::string Converted(const std::string& cp932) const;

  std::string codeset_;
};

}  // namespace qorvex
