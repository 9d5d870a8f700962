// The settings dialog's logic, shared by every way of showing it: which
// setting each box edits, what a box shows when the dialog loads, and what a
// box does when it loses the focus. The windows themselves live in the
// platform layer; the dialog keeps no state besides what they show.
#pragma once

#include <string>
#include <vector>

#include "messages/catalogue.h"
#include "settings/settings_values.h"

namespace qorvex {

// Combo1 to Combo4 are boxes 0 to 3, one for each setting in SettingId order.
inline constexpr int kDialogBoxCount = kSettingCount;

// The row of the box's setting: its label, its fixed choices and whether its
// remembered entry follows them; `box` is 0 to 3. (Not "DialogBox": windows.h
// makes that a macro.)
inline const SettingRow& BoxRow(int box) { return RowOf(static_cast<SettingId>(box)); }

// What a box shows when the dialog loads.
struct BoxContents {
  std::vector<std::string> entries;  // the list, in order
  std::string text;                  // the text field
};

class SettingsDialog {
 public:
  // Every text the dialog shows is `catalogue`'s.
  SettingsDialog(SettingsFile& file, const Catalogue& catalogue)
      : file_(file), catalogue_(catalogue) {}
  SettingsFile& file() { return file_; }
  const Catalogue& catalogue() const { return catalogue_; }

  // The label beside the box.
  std::string Label(int box) const;

  // The box's fixed entries, then its remembered entry when that is not
  // empty, and its setting's display text. Only reads.
  BoxContents Load(int box) const;

  // The box has lost the focus holding `text`: the text is stored as its
  // setting (and remembered when it is not a fixed choice), whether or not
  // it changed. Failures go unnoticed, as every settings write does.
  void StoreBox(int box, const std::string& text);

 private:
  SettingsFile& file_;
  const Catalogue& catalogue_;
};

}  // namespace qorvex
