// --procedures=all: the lines that open a procedure of any kind, so that a
// module's whole outline is listed.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "channels/line_start.h"

namespace qorvex {

// After blanks and tabs, an optional Public, Private or Friend, an optional
// Static, then Sub, Function or Property Get, Let or Set, and a blank or a
// tab: in any letter case, as Visual Basic accepts them, the words apart by
// blanks and tabs. "Declare Sub", "End Sub" and "Exit Sub" open none.
class ProcedureStart : public LineStart {
 public:
  bool Picks(std::string_view line) const override;
  std::unique_ptr<Judgement> Judge() const override;

 protected:
  // Only a line whose first word begins as one of the rule's words can.
  const char* NextCandidate(const char* from, const char* limit, const char* end,
                            std::size_t* lineFeeds) const override;
};

enum class ProcedureKind { kSub, kFunction, kProperty };

struct ProcedureHead {
  ProcedureKind kind;
  std::string_view name;  // within the line given
};

// What the line that begins with `head` opens, by the rule of ProcedureStart:
// its kind and its name (the bytes after the kind's words up to a blank, a
// tab, '(' or the end). None when the line opens no procedure or names none.
// `head` need not be the whole line: the first few hundred bytes after the
// leading blanks hold any declaration Visual Basic writes.
std::optional<ProcedureHead> ProcedureOf(std::string_view head);

}  // namespace qorvex
