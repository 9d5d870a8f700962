/*
 * Maps each box number to its setting's row, then leaves wording to the catalogue and values to
 * the settings file.
 */
#include "settings/settings_dialog.h"

namespace qorvex {

std::string SettingsDialog::Label(int box) const { return catalogue_.Text(BoxRow(box).label); }

BoxContents SettingsDialog::Load(int box) const {
  const SettingRow& row = BoxRow(box);
  BoxContents contents;
  for (const Choice& choice : row.choices)
    contents.entries.push_back(catalogue_.Text(choice.shown));
  if (row.rememberSection != nullptr) {
    std::string remembered = file_.ReadRememberedEntry(row.id);
    if (!remembered.empty()) contents.entries.push_back(std::move(remembered));
  }
  // Comes from the settings held in memory, while the remembered entry above is read from the
  // file.
  contents.text = ToDisplayText(catalogue_, row.id, file_.Get(row.id));
  return contents;
}

void SettingsDialog::StoreBox(int box, const std::string& text) {
  // In box 1 a typed "007" is remembered as typed but stored as "7".
  file_.StoreBoxText(catalogue_, BoxRow(box).id, text);
}

}  // namespace qorvex
