// The settings dialog's logic, shared by every way of showing it: which
// setting each box edits, what a box shows when the dialog loads, and what a
// box does when it loses the focus. The windows themselves live in the
// platform layer; the dialog keeps no state besides what they show.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_values.h"

namespace qorvex {

// The dialog's own texts, in CP932.
namespace dialog_texts {
inline constexpr std::string_view kCaption = "QORVEX";
inline constexpr std::string_view kTitle = "\x90\xdd\x92\xe8";         // 設定 (Label5)
inline constexpr std::string_view kDone = "\x90\xdd\x92\xe8\x8a\xae";  // 設定完 (Command1)
inline constexpr std::string_view kExtensionsLabel =  // 抽出ファイルの拡張子 (Label1)
    "\x92\x8a\x8f\x6f\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x8a\x67\x92\xa3\x8e\x71";
inline constexpr std::string_view kAutoOpenLabel =  // 抽出ファイルの自動表示 (Label2)
    "\x92\x8a\x8f\x6f\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x8e\xa9\x93\xae\x95\x5c\x8e\xa6";
inline constexpr std::string_view kStringLabel = "\x92\x8a\x8f\x6f\x95\xb6\x8e\x9a";  // 抽出文字
inline constexpr std::string_view kSetteiLabel =  // 本設定画面の表示 (Label4)
    "\x96\x7b\x90\xdd\x92\xe8\x89\xe6\x96\xca\x82\xcc\x95\x5c\x8e\xa6";
inline constexpr std::string_view kInformation = "QORVEX for Windows Ver.02";  // Label6
}  // namespace dialog_texts

// Combo1 to Combo4 are boxes 0 to 3.
inline constexpr int kDialogBoxCount = 4;

struct DialogBoxSpec {
  SettingId setting;
  std::string_view label;                      // the text of the label beside the box
  std::vector<std::string_view> fixedEntries;  // in the order the list shows them
  bool offersRemembered;                       // the remembered entry follows them
};

// The box's setting, label and fixed choices; `box` is 0 to 3.
const DialogBoxSpec& DialogBox(int box);

// What a box shows when the dialog loads.
struct BoxContents {
  std::vector<std::string> entries;  // the list, in order
  std::string text;                  // the text field
};

class SettingsDialog {
 public:
  explicit SettingsDialog(SettingsFile& file) : file_(file) {}
  SettingsFile& file() { return file_; }

  // The box's fixed entries, then its remembered entry when that is not
  // empty, and its setting's display text. Only reads.
  BoxContents Load(int box) const;

  // The box has lost the focus holding `text`: the text is stored as its
  // setting (and remembered when it is not a fixed choice), whether or not
  // it changed. Failures go unnoticed, as every settings write does.
  void StoreBox(int box, const std::string& text);

 private:
  SettingsFile& file_;
};

}  // namespace qorvex
