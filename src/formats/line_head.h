// The first bytes of a selected line, kept as it streams past, that tell
// which procedure it opens: the tools' formats name it.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "run/procedure_start.h"
#include "text/cp932_bytes.h"

namespace qorvex {

class LineHead {
 public:
  void Take(std::string_view bytes) {
    if (head_.empty()) {
      while (!bytes.empty() && IsBlank(bytes.front())) bytes.remove_prefix(1);
    }
    head_.append(bytes.substr(0, kKept - std::min(kKept, head_.size())));
  }
  // The procedure the line opens, its name within this head; ready for the
  // next line after Clear.
  std::optional<ProcedureHead> Procedure() const { return ProcedureOf(head_); }
  void Clear() { head_.clear(); }

 private:
  // Past the leading blanks: enough for the scope, Static, the kind's words
  // and a name of Visual Basic's longest (255 bytes).
  static constexpr std::size_t kKept = 512;
  std::string head_;
};

}  // namespace qorvex
