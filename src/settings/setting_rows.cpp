#include "settings/setting_rows.h"

namespace qorvex {
namespace {

constexpr char kRememberSectionOfString[] = "OPTION";  // the dialog's own spelling for `string`

}  // namespace

const SettingRow& RowOf(SettingId id) {
  // The letter cases differ from access to access, as the program spells them.
  static const SettingRow kRows[kSettingCount] = {
      {SettingId::kExtensions,
       &Settings::extensions,
       "extensions",
       "EXTENSIONS",
       kRememberSection,
       "EXTENSIONS1",
       "EXTENSIONS1",
       MessageId::kLabelExtensions,
       {{MessageId::kChoiceTxt, "TXT"}, {MessageId::kChoiceSub, "SUB"}},
       false,
       {}},
      {SettingId::kAutoOpen,
       &Settings::auto_open,
       "auto_open",
       "AUTO_OPEN",
       kRememberSection,
       "AUTO_OPEN1",
       "auto_open1",
       MessageId::kLabelAutoOpen,
       {{MessageId::kChoiceNone, "0"},
        {MessageId::kChoiceAll, "999"},
        {MessageId::kChoiceOne, "1"}},
       true,
       {}},
      {SettingId::kString,
       &Settings::string,
       "string",
       "STRING",
       kRememberSectionOfString,
       "STRING1",
       "STRING1",
       MessageId::kLabelString,
       {{MessageId::kChoiceNone, "0"}, {MessageId::kChoiceStar, nullptr}},
       false,
       {}},
      // A value other than "0" and "1" shows as 毎表示 too.
      {SettingId::kSettei,
       &Settings::settei,
       "settei",
       "SETTEI",
       nullptr,
       nullptr,
       nullptr,
       MessageId::kLabelSettei,
       {{MessageId::kChoiceEveryStart, "1"}, {MessageId::kChoiceNever, "0"}},
       true,
       MessageId::kChoiceEveryStart},
  };
  return kRows[static_cast<int>(id)];
}

}  // namespace qorvex
