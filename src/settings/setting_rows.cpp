#include "settings/setting_rows.h"

#include "settings/display_texts.h"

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
       kLabelExtensions,
       {{kTextTxt, "TXT"}, {kTextSub, "SUB"}},
       false,
       {}},
      {SettingId::kAutoOpen,
       &Settings::auto_open,
       "auto_open",
       "AUTO_OPEN",
       kRememberSection,
       "AUTO_OPEN1",
       "auto_open1",
       kLabelAutoOpen,
       {{kTextNone, "0"}, {kTextAll, "999"}, {kTextOne, "1"}},
       true,
       {}},
      {SettingId::kString,
       &Settings::string,
       "string",
       "STRING",
       kRememberSectionOfString,
       "STRING1",
       "STRING1",
       kLabelString,
       {{kTextNone, "0"}, {kTextStar, nullptr}},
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
       kLabelSettei,
       {{kTextEveryStart, "1"}, {kTextNone, "0"}},
       true,
       kTextEveryStart},
  };
  return kRows[static_cast<int>(id)];
}

}  // namespace qorvex
