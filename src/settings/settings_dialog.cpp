#include "settings/settings_dialog.h"

#include "settings/display_texts.h"

namespace qorvex {

const DialogBoxSpec& DialogBox(int box) {
  static const std::array<DialogBoxSpec, kDialogBoxCount> kBoxes = {{
      {SettingId::kExtensions, dialog_texts::kExtensionsLabel, {kTextTxt, kTextSub}, true},
      {SettingId::kAutoOpen, dialog_texts::kAutoOpenLabel, {kTextNone, kTextAll, kTextOne}, true},
      {SettingId::kString, dialog_texts::kStringLabel, {kTextNone, kTextStar}, true},
      {SettingId::kSettei, dialog_texts::kSetteiLabel, {kTextEveryStart, kTextNone}, false},
  }};
  return kBoxes.at(static_cast<std::size_t>(box));
}

BoxContents SettingsDialog::Load(int box) const {
  const DialogBoxSpec& spec = DialogBox(box);
  BoxContents contents;
  for (std::string_view entry : spec.fixedEntries) contents.entries.emplace_back(entry);
  if (spec.offersRemembered) {
    std::string remembered = file_.ReadRememberedEntry(spec.setting);
    if (!remembered.empty()) contents.entries.push_back(std::move(remembered));
  }
  contents.text = ToDisplayText(spec.setting, file_.Get(spec.setting));
  return contents;
}

void SettingsDialog::StoreBox(int box, const std::string& text) {
  file_.StoreBoxText(DialogBox(box).setting, text);
}

}  // namespace qorvex
